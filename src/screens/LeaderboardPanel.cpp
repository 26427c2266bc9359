/*
 * Shows three local score boards as text columns on a card. The builder makes the card first and
 * hangs an empty text on it for each column; Fill later replaces a column's whole text with a
 * title and its numbered entries. Request names the service event that asks for the panel.
 */
#include "screens/LeaderboardPanel.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/LocalGameServices.h"
#include "screens/SocialPlatformUtilities.h"

namespace vorple {

engine::Event<>& LeaderboardPanel::Request(packages::sdk::LocalGameServices& services) { return services.OnShowRequested; }

void LeaderboardPanel::Fill(packages::sdk::LocalGameServices* services) {
  // boards, titles and columns run in parallel: index i must mean the same board in all three.
  const std::string* boards[] = {&SocialPlatformUtilities::leaderboardLongestVorple,
                                 &SocialPlatformUtilities::leaderboardSurvivalTime,
                                 &SocialPlatformUtilities::leaderboardKills};
  const char* titles[] = {"Longest snake", "Survival time (s)", "Kills"};
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i]) continue;
    std::string text = fmt::format("{}\n\n", titles[i]);
    // Without services the list is empty, so the column shows its title and the no-scores line.
    const auto entries = services ? services->Board(*boards[i]) : std::vector<packages::sdk::BoardEntry>{};
    if (entries.empty()) text += "No scores yet";
    // Places count from 1, and a date is cut to its first ten characters; a shorter one is kept
    // whole.
    for (size_t r = 0; r < entries.size(); ++r)
      text += fmt::format("{}.  {}   {}\n", r + 1, entries[r].score, entries[r].date.substr(0, 10));
    columns[i]->text = std::move(text);
  }
}

LeaderboardPanel& BuildLeaderboardPanel(engine::Scene& scene, engine::SceneObject& parent) {
  namespace ui = engine::ui;
  engine::SceneObject& holder = scene.CreateObject("LeaderboardPanel", &parent);
  auto& view = holder.AddComponent<LeaderboardPanel>();
  ui::RectTransform& card = BuildServiceCard(scene, holder, view, "Leaderboards");
  for (size_t i = 0; i < view.columns.size(); ++i) {
    // Column 1 spans 1/3 to 2/3 of the card's width; the -40 below then trims 20 units from each
    // side.
    const float x0 = static_cast<float>(i) / 3.0f, x1 = static_cast<float>(i + 1) / 3.0f;
    view.columns[i] = &ui::CreateText(scene, "Board" + std::to_string(i), &card.Object(),
                                      {{x0, 0}, {x1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -280}}, "", 34,
                                      ui::TextAnchor::UpperCenter);
  }
  return view;
}

}  // namespace vorple
