/*
 * Writes the achievements into a card as plain text, one line each. BuildAchievementsPanel makes
 * the object, the component and the card, then gives the component its text. Request hands the
 * base class the service's event, and Fill rewrites the whole text from the current entries.
 */
#include "screens/AchievementsPanel.h"

#include <fmt/format.h>

#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/LocalGameServices.h"

namespace vorple {

namespace {
// As many as the card shows; the rest are counted.
constexpr size_t kShownRows = 12;
}  // namespace

engine::Event<>& AchievementsPanel::Request(packages::sdk::LocalGameServices& services) {
  return services.OnAchievementsRequested;
}

void AchievementsPanel::Fill(packages::sdk::LocalGameServices* services) {
  if (!list) return;
  // No service gives an empty list, so it reads the same as a service without achievements.
  const auto entries = services ? services->Achievements() : std::vector<packages::sdk::AchievementEntry>{};
  std::string text;
  if (entries.empty()) text = "No achievements yet";
  for (size_t i = 0; i < entries.size() && i < kShownRows; ++i) {
    const auto& a = entries[i];
    text += fmt::format("{}   {}%{}\n", a.id, engine::FormatFixed(a.progress, 0),
                        a.steps > 0 ? fmt::format("   {} steps", a.steps) : std::string());
  }
  // With 15 entries, 12 are listed and the last line reads "and 3 more".
  if (entries.size() > kShownRows) text += fmt::format("and {} more\n", entries.size() - kShownRows);
  list->text = std::move(text);
}

AchievementsPanel& BuildAchievementsPanel(engine::Scene& scene, engine::SceneObject& parent) {
  namespace ui = engine::ui;
  engine::SceneObject& holder = scene.CreateObject("AchievementsPanel", &parent);
  auto& view = holder.AddComponent<AchievementsPanel>();
  ui::RectTransform& card = BuildServiceCard(scene, holder, view, "Achievements");
  // Stretched over the card but 80 units narrower and 280 shorter: 40 free at each side, 140 at
  // top and bottom.
  view.list = &ui::CreateText(scene, "List", &card.Object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -280}}, "",
                              38, ui::TextAnchor::UpperCenter);
  return view;
}

}  // namespace vorple
