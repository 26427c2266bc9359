#pragma once
// The few building blocks every screen's panel shares: a coloured panel, a
// labelled button in the game's colours, and the focus scope that names a
// screen's first control and back action.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiFactory.h"

namespace engine::ui {
class FocusScope;
class Selectable;
}  // namespace engine::ui

namespace vorple {

inline constexpr engine::Color kPanelColor{0.06f, 0.08f, 0.14f, 0.92f};
inline constexpr engine::Color kButtonColor{0.16f, 0.55f, 0.95f, 1.0f};
inline constexpr engine::Color kQuietButtonColor{0.25f, 0.28f, 0.36f, 1.0f};

engine::ui::Image& AddBackdrop(engine::Scene& scene, engine::SceneObject& screen, engine::Color color = kPanelColor);
engine::ui::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                              const engine::ui::RectLayout& layout, const std::string& label,
                              engine::Color color = kButtonColor, float fontSize = 40.0f);
// A question over everything else on a canvas of its own (sorted by
// `sortingOrder`): a dimmed backdrop, a title and two buttons side by side,
// the first one focused; modal, hidden until shown.
struct TwoButtonOverlay {
  engine::SceneObject* root = nullptr;   // the canvas object, for the overlay's component
  engine::SceneObject* panel = nullptr;  // shown and hidden
  engine::ui::Button* first = nullptr;
  engine::ui::Button* second = nullptr;
  engine::ui::FocusScope* scope = nullptr;
};
TwoButtonOverlay BuildTwoButtonOverlay(engine::Scene& scene, const std::string& name, int sortingOrder,
                                       const std::string& title, const std::string& first, const std::string& second);

// A screen whose own panel comes later: a title and one button that does
// what leaving it does (also its back action), so it never strands a player.
engine::ui::FocusScope& AddPassOnPanel(engine::Scene& scene, engine::SceneObject& screen, const std::string& title,
                                       const std::string& button, std::function<void()> action);

engine::ui::FocusScope& AddFocusScope(engine::SceneObject& screen, engine::ui::Selectable* defaultControl,
                                      std::function<void()> onBack);

}  // namespace vorple
