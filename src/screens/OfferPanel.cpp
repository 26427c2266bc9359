/*
 * Assembles the shared offer card from generic UI parts and returns pointers to the pieces a popup
 * fills in or listens to. The backdrop is created before the card and so lies behind it, and
 * everything else hangs under the card, which lets one scale change animate the whole. No click
 * listeners are attached and the show state is only registered, so the caller wires the buttons
 * and plays the animation.
 */
#include "screens/OfferPanel.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"

namespace vorple {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace {

engine::Sprite Picture(std::string_view name) {
  engine::Sprite s;
  s.texture = name;
  return s;
}

}  // namespace

OfferPanel BuildOfferPanel(engine::Scene& scene, engine::SceneObject& screen, const char* name, const char* title) {
  OfferPanel p;
  ui::CreateImage(scene, std::string(name) + "Backdrop", &screen, ui::RectLayout::Fill(), Picture(art::kPlain),
                  {0.0f, 0.0f, 0.0f, 0.6f});
  p.card = &ui::CreateRect(scene, std::string(name) + "Card", &screen, ui::RectLayout::At({0.5f, 0.5f}, {}, {900, 720}));
  engine::SceneObject& card = p.card->Object();
  ui::CreateImage(scene, "Panel", &card, ui::RectLayout::Fill(), Picture(art::kPlain), {0.08f, 0.1f, 0.17f, 0.96f})
      .raycastTarget = false;
  ui::CreateText(scene, "Title", &card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 90}}, title, 60);
  // The size is relative to the stretched card: 900 by 720 less 60 and 380 leaves 840 by 340,
  // raised by 60 to make room for the buttons below.
  p.body = &ui::CreateRect(scene, "Body", &card, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 60}, {-60, -380}});

  p.watch = &ui::CreateButton(scene, "WatchButton", &card, ui::RectLayout::At({0.5f, 0}, {0, 170}, {520, 120}),
                              Picture(art::kPlain));
  p.watch->Object().GetComponent<ui::Image>()->color = {0.2f, 0.72f, 0.35f, 1.0f};
  p.watchIcon = &ui::CreateImage(scene, "AdIcon", &p.watch->Object(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {84, 84}});
  p.watchIcon->preserveAspect = true;
  p.watchIcon->raycastTarget = false;
  p.watchLabel = &ui::CreateText(scene, "Label", &p.watch->Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, 0}},
                                 "Watch", 52);
  // Icon and label ignore the pointer, so a press on them counts as a press on the button.
  p.watchLabel->raycastTarget = false;

  p.close = &ui::CreateButton(scene, "CloseButton", &card, ui::RectLayout::At({0.5f, 0}, {0, 50}, {400, 80}),
                              Picture(art::kPlain));
  // A fully transparent background leaves just the label to be seen, a quieter choice than the
  // Watch button.
  p.close->Object().GetComponent<ui::Image>()->color = {1, 1, 1, 0.0f};
  p.closeLabel = &ui::CreateText(scene, "Label", &p.close->Object(), ui::RectLayout::Fill(), "No, thanks", 40,
                                 ui::TextAnchor::MiddleCenter, {0.8f, 0.84f, 0.9f, 1});
  p.closeLabel->raycastTarget = false;

  p.animator = &card.AddComponent<ui::Animator>();
  // Lets the card grow in even while the time scale is zero.
  p.animator->unscaledTime = true;
  ui::AnimationClip show(0.3f);
  // OutBack runs slightly past full size before it settles at 1. The captured card is the object
  // that carries the animator, so the reference lasts as long as the animation can run.
  show.Tween([&card](Vec2 s) { card.transform.localScale = s; }, Vec2{0.6f, 0.6f}, Vec2{1, 1}, ui::Ease::OutBack);
  p.animator->AddState(kOfferShowState, std::move(show));
  return p;
}

}  // namespace vorple
