#include "screens/MatchHud.h"

#include <string>

#include "match/ArtNames.h"
#include "arena/DangerzoneNotifier.h"
#include "arena/Notifier.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/BoostButton.h"
#include "match/ControllerInfoPanelScript.h"
#include "match/DynamicJoystickDPad.h"
#include "match/JoystickDPad.h"
#include "packages/input/SwipeDetector.h"
#include "packages/input/TouchPad.h"
#include "screens/GameScreen.h"

namespace vorple {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPad = 300.0f;     // d-pad diameter, canvas units
constexpr float kMargin = 70.0f;   // d-pad distance from the screen's corner
const Color kClear{1, 1, 1, 0};    // catches pointers, draws nothing
const Color kPanel{0.04f, 0.05f, 0.09f, 0.82f};

engine::Sprite Picture(std::string_view name) {
  engine::Sprite s;
  s.texture = name;
  return s;
}

// A pad on its holder; the holder is what the layouts place.
JoystickDPad& AddPad(engine::Scene& scene, engine::SceneObject& parent, const char* name, DPadPosition position,
                     const ui::RectLayout& holderLayout, ui::RectTransform& canvas) {
  ui::RectTransform& holder = ui::CreateRect(scene, std::string(name) + "Holder", &parent, holderLayout);
  ui::Image& image = ui::CreateImage(scene, name, &holder.Object(), ui::RectLayout::Fill(), Picture(art::kDpadBase));
  auto& pad = image.Object().AddComponent<JoystickDPad>();
  pad.canvas = &canvas;
  pad.image = &image;
  pad.defaultSprite = Picture(art::kDpadBase);
  pad.upSprite = Picture(art::kDpadPressed);
  pad.rectTransform = image.Object().GetComponent<ui::RectTransform>();
  pad.parentRect = &holder;
  pad.dpadPosition = position;
  return pad;
}

ui::Text& AddLabel(engine::Scene& scene, engine::SceneObject& parent, const char* name, const ui::RectLayout& layout,
                   float size, ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
  return ui::CreateText(scene, name, &parent, layout, "", size, align);
}

void BuildNotifier(engine::Scene& scene, engine::SceneObject& parent, MatchHud& hud) {
  ui::RectTransform& root =
      ui::CreateRect(scene, "Notifier", &parent, ui::RectLayout::At({0.5f, 1.0f}, {0, -36}, {860, 150}));
  engine::SceneObject& o = root.Object();
  auto& group = o.AddComponent<ui::CanvasGroup>();
  group.blocksRaycasts = false;
  ui::Image& back = ui::CreateImage(scene, "Panel", &o, ui::RectLayout::Fill(), Picture(art::kPlain), kPanel);
  back.raycastTarget = false;

  auto& n = o.AddComponent<Notifier>();
  // One line.
  ui::RectTransform& single = ui::CreateRect(scene, "SingleMessage", &o, ui::RectLayout::Fill(16));
  n.singleMessage = &single.Object();
  n.singleMessageText = &AddLabel(scene, single.Object(), "Text", ui::RectLayout::Fill(), 44);
  // Two lines, beside the picture strip.
  ui::RectTransform& multiple =
      ui::CreateRect(scene, "MultipleMessage", &o, {{0.34f, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 0}, {-20, -20}});
  n.multipleMessage = &multiple.Object();
  n.firstMessageText = &AddLabel(scene, multiple.Object(), "First", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {}}, 40,
                                 ui::TextAnchor::MiddleLeft);
  n.secondMessageText = &AddLabel(scene, multiple.Object(), "Second", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {}}, 46,
                                  ui::TextAnchor::MiddleLeft);
  // The two snakes and the kind of death between them.
  ui::RectTransform& strip = ui::CreateRect(scene, "ActionArea", &o, {{0, 0}, {0.34f, 1}, {0.5f, 0.5f}, {}, {}});
  n.actionArea = &strip.Object();
  n.firstSkinImage = &ui::CreateImage(scene, "FirstSkin", &strip.Object(), ui::RectLayout::At({0.2f, 0.5f}, {}, {96, 96}));
  n.actionImage = &ui::CreateImage(scene, "Action", &strip.Object(), ui::RectLayout::At({0.5f, 0.5f}, {}, {60, 60}));
  n.secondSkinImage =
      &ui::CreateImage(scene, "SecondSkin", &strip.Object(), ui::RectLayout::At({0.8f, 0.5f}, {}, {96, 96}));
  for (ui::Image* image : {n.firstSkinImage, n.actionImage, n.secondSkinImage}) {
    image->raycastTarget = false;
    image->preserveAspect = true;
  }
  n.smashSprite = Picture(art::kIconStar);
  n.crashSprite = Picture(art::kIconClose);

  // Slides down and fades in; fades out.
  auto& animator = o.AddComponent<ui::Animator>();
  ui::AnimationClip show(0.25f);
  show.Tween([&group](float a) { group.alpha = a; }, 0.0f, 1.0f);
  show.Tween([&root](Vec2 p) { root.anchoredPosition = p; }, Vec2{0, 40}, Vec2{0, -36}, ui::Ease::OutBack);
  animator.AddState(std::string(Notifier::kShow), std::move(show));
  ui::AnimationClip hide(0.3f);
  hide.Tween([&group](float a) { group.alpha = a; }, 1.0f, 0.0f);
  animator.AddState(std::string(Notifier::kHide), std::move(hide));
  animator.Play(Notifier::kHide, 0, 1.0f);
  n.animator = &animator;
  hud.notifier = &n;
}

void BuildZoneNotice(engine::Scene& scene, engine::SceneObject& parent, MatchHud& hud) {
  auto& zone = parent.AddComponent<DangerzoneNotifier>();
  ui::RectTransform& popup =
      ui::CreateRect(scene, "WarningPopup", &parent, ui::RectLayout::At({0.5f, 0.5f}, {0, 250}, {620, 130}));
  ui::Image& back =
      ui::CreateImage(scene, "Panel", &popup.Object(), ui::RectLayout::Fill(), Picture(art::kPlain), {0.55f, 0.05f, 0.04f, 0.7f});
  back.raycastTarget = false;
  ui::RectTransform& icon = ui::CreateRect(scene, "WarningIcon", &popup.Object(), ui::RectLayout::Fill(8));
  ui::CreateText(scene, "Text", &icon.Object(), ui::RectLayout::Fill(), "WARNING!\nTURN BACK TO THE ARENA", 40);
  ui::RectTransform& countdown = ui::CreateRect(scene, "Countdown", &popup.Object(), ui::RectLayout::Fill(8));
  ui::CreateText(scene, "Label", &countdown.Object(), {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "DANGER ZONE", 34,
                 ui::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  zone.TimeCounter =
      &ui::CreateText(scene, "TimeCounter", &countdown.Object(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {}}, "", 56);
  zone.WarningPopup = &popup.Object();
  zone.WarningIcon = &icon.Object();
  zone.Countdown = &countdown.Object();
  popup.Object().SetActive(false);
  hud.zone = &zone;
}

}  // namespace

MatchHud BuildMatchHud(engine::Scene& scene, engine::SceneObject& canvasObject, GameScreen& screen) {
  MatchHud hud;
  engine::SceneObject& root = screen.Object();
  ui::RectTransform& canvas = *canvasObject.GetComponent<ui::RectTransform>();

  // Bottom of the stack: a drag anywhere else steers like a touch pad, and a
  // quick one is also a swipe.
  ui::Image& surface = ui::CreateImage(scene, "TouchPad", &root, ui::RectLayout::Fill(), {}, kClear);
  hud.touchPad = &surface.Object().AddComponent<packages::TouchPad>();
  hud.swipe = &surface.Object().AddComponent<packages::SwipeDetector>();
  hud.swipe->surface = &surface.Object();

  // The layout where the pad appears under the thumb: its surface covers the
  // screen above the touch pad, so a press there places the pad instead.
  ui::Image& dynamicSurface = ui::CreateImage(scene, "DpadDynamic", &root, ui::RectLayout::Fill(), {}, kClear);
  auto& dynamic = dynamicSurface.Object().AddComponent<DynamicJoystickDPad>();
  hud.dpadDynamic = &AddPad(scene, dynamicSurface.Object(), "Dpad", DPadPosition::Dynamic,
                            {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {kPad, kPad}}, canvas);
  dynamic.dpad = hud.dpadDynamic;
  hud.dpadDynamic->parentRect->Object().SetActive(false);
  dynamicSurface.Object().SetActive(false);

  ui::RectTransform& left = ui::CreateRect(scene, "DpadLeft", &root, ui::RectLayout::Fill());
  hud.dpadLeft = &AddPad(scene, left.Object(), "Dpad", DPadPosition::Left,
                         {{0, 0}, {0, 0}, {0, 0}, {kMargin, kMargin}, {kPad, kPad}}, canvas);
  left.Object().SetActive(false);
  ui::RectTransform& right = ui::CreateRect(scene, "DpadRight", &root, ui::RectLayout::Fill());
  hud.dpadRight = &AddPad(scene, right.Object(), "Dpad", DPadPosition::Right,
                          {{1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin}, {kPad, kPad}}, canvas);
  right.Object().SetActive(false);
  screen.dpadLeft = &left.Object();
  screen.dpadRight = &right.Object();
  screen.dpadDynamic = &dynamicSurface.Object();

  // Nothing reads it in a match; it waits inactive for a boost control.
  ui::Image& boost =
      ui::CreateImage(scene, "BoostButton", &root, ui::RectLayout::At({1, 0}, {-90, 90}, {140, 140}), Picture(art::kGlow));
  boost.Object().AddComponent<BoostButton>();
  boost.Object().SetActive(false);

  // The first-heading hint.
  ui::Text& hint = ui::CreateText(scene, "ControllerInfo", &root, ui::RectLayout::At({0.5f, 0.5f}, {0, -190}, {1400, 180}),
                                  "", 62, ui::TextAnchor::MiddleCenter, {1, 1, 1, 0.92f});
  hint.Object().SetActive(false);
  root.AddComponent<ControllerInfoPanelScript>().InfoText = &hint;

  BuildNotifier(scene, root, hud);
  BuildZoneNotice(scene, root, hud);
  return hud;
}

}  // namespace vorple
