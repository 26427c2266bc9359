/*
 * Shared behaviour of the game-services views: a request event from the local services leads to
 * Show, which fills the card and then reveals it. BuildServiceCard creates the hidden card and
 * stores its panel and Close button in the view, which Awake then relies on.
 */
#include "screens/ServicePanel.h"

#include <string>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"
#include "packages/sdk/LocalGameServices.h"

namespace vorple {

// The button must be set before this runs, or Close stays without a listener. Without registered
// services the token keeps its empty value, and OnDestroy has nothing to undo.
void ServicePanel::Awake() {
  if (closeButton) closeButton->onClick.AddListener([this] { Hide(); });
  if (auto* services = engine::Locator<packages::sdk::LocalGameServices>::Get())
    showToken_ = Request(*services).AddListener([this] { Show(); });
}

void ServicePanel::OnDestroy() {
  if (!showToken_) return;
  // The listener captures this, so it must not outlive the view. The services are looked up again
  // because they may be gone by now.
  if (auto* services = engine::Locator<packages::sdk::LocalGameServices>::Get()) Request(*services).RemoveListener(showToken_);
}

bool ServicePanel::Shown() const { return panel && panel->ActiveSelf(); }

void ServicePanel::Show() {
  // Filled on every opening and before the panel turns visible, so old contents are not shown.
  Fill(engine::Locator<packages::sdk::LocalGameServices>::Get());
  if (panel) panel->SetActive(true);
}

void ServicePanel::Hide() {
  if (panel) panel->SetActive(false);
}

engine::ui::RectTransform& BuildServiceCard(engine::Scene& scene, engine::SceneObject& holder, ServicePanel& view,
                                            std::string_view title) {
  namespace ui = engine::ui;
  engine::Sprite plain;
  plain.texture = art::kPlain;
  engine::SceneObject& root = ui::CreateRect(scene, "Panel", &holder, ui::RectLayout::Fill()).Object();
  view.panel = &root;
  ui::CreateImage(scene, "Backdrop", &root, ui::RectLayout::Fill(), plain, {0, 0, 0, 0.7f});
  ui::RectTransform& card = ui::CreateRect(scene, "Card", &root, ui::RectLayout::At({0.5f, 0.5f}, {}, {1500, 860}));
  ui::CreateImage(scene, "Back", &card.Object(), ui::RectLayout::Fill(), plain, {0.08f, 0.1f, 0.17f, 0.97f})
      .raycastTarget = false;
  // Stretched along the card's top edge: 1500 wide less 60 gives a title 1440 wide.
  ui::CreateText(scene, "Title", &card.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 80}}, std::string(title), 60);
  view.closeButton = &ui::CreateButton(scene, "CloseButton", &card.Object(),
                                       ui::RectLayout::At({0.5f, 0}, {0, 50}, {360, 96}), plain, "Close", 46);
  view.closeButton->Object().GetComponent<ui::Image>()->color = {0.3f, 0.34f, 0.42f, 1};
  root.SetActive(false);
  return card;
}

}  // namespace vorple
