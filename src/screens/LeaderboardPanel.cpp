#include "screens/LeaderboardPanel.h"

#include <fmt/format.h>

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
#include "screens/SocialPlatformUtilities.h"

namespace vorple {

void LeaderboardPanel::Awake() {
  if (closeButton) closeButton->onClick.AddListener([this] { Hide(); });
  if (auto* services = engine::Locator<packages::sdk::LocalGameServices>::Get())
    showToken_ = services->OnShowRequested.AddListener([this] { Show(); });
}

void LeaderboardPanel::OnDestroy() {
  if (!showToken_) return;
  if (auto* services = engine::Locator<packages::sdk::LocalGameServices>::Get()) services->OnShowRequested.RemoveListener(showToken_);
}

bool LeaderboardPanel::Shown() const { return panel && panel->ActiveSelf(); }

void LeaderboardPanel::Show() {
  auto* services = engine::Locator<packages::sdk::LocalGameServices>::Get();
  const std::string* boards[] = {&SocialPlatformUtilities::leaderboardLongestVorple,
                                 &SocialPlatformUtilities::leaderboardSurvivalTime,
                                 &SocialPlatformUtilities::leaderboardKills};
  const char* titles[] = {"Longest snake", "Survival time (s)", "Kills"};
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i]) continue;
    std::string text = fmt::format("{}\n\n", titles[i]);
    const auto entries = services ? services->Board(*boards[i]) : std::vector<packages::sdk::BoardEntry>{};
    if (entries.empty()) text += "No scores yet";
    for (size_t r = 0; r < entries.size(); ++r)
      text += fmt::format("{}.  {}   {}\n", r + 1, entries[r].score, entries[r].date.substr(0, 10));
    columns[i]->text = std::move(text);
  }
  if (panel) panel->SetActive(true);
}

void LeaderboardPanel::Hide() {
  if (panel) panel->SetActive(false);
}

LeaderboardPanel& BuildLeaderboardPanel(engine::Scene& scene, engine::SceneObject& parent) {
  namespace ui = engine::ui;
  engine::Sprite plain;
  plain.texture = art::kPlain;
  engine::SceneObject& holder = scene.CreateObject("LeaderboardPanel", &parent);
  auto& view = holder.AddComponent<LeaderboardPanel>();
  engine::SceneObject& root = ui::CreateRect(scene, "Panel", &holder, ui::RectLayout::Fill()).Object();
  view.panel = &root;
  ui::CreateImage(scene, "Backdrop", &root, ui::RectLayout::Fill(), plain, {0, 0, 0, 0.7f});
  ui::RectTransform& card = ui::CreateRect(scene, "Card", &root, ui::RectLayout::At({0.5f, 0.5f}, {}, {1500, 860}));
  ui::CreateImage(scene, "Back", &card.Object(), ui::RectLayout::Fill(), plain, {0.08f, 0.1f, 0.17f, 0.97f})
      .raycastTarget = false;
  ui::CreateText(scene, "Title", &card.Object(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 80}}, "Leaderboards", 60);
  for (size_t i = 0; i < view.columns.size(); ++i) {
    const float x0 = static_cast<float>(i) / 3.0f, x1 = static_cast<float>(i + 1) / 3.0f;
    view.columns[i] = &ui::CreateText(scene, "Board" + std::to_string(i), &card.Object(),
                                      {{x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -280}}, "", 34,
                                      ui::TextAnchor::UpperCenter);
  }
  view.closeButton = &ui::CreateButton(scene, "CloseButton", &card.Object(),
                                       ui::RectLayout::At({0.5f, 0}, {0, 50}, {360, 96}), plain, "Close", 46);
  view.closeButton->Object().GetComponent<ui::Image>()->color = {0.3f, 0.34f, 0.42f, 1};
  root.SetActive(false);
  return view;
}

}  // namespace vorple
