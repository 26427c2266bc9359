#pragma once
// The desktop's leaderboard view: a panel over every screen listing the
// three boards of the local game services (best first, with dates), closed
// by its button or Escape (its focus scope's back). It opens when the game services are asked to
// show their leaderboards.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace vorple {

class LeaderboardPanel : public engine::Component {
 public:
  engine::SceneObject* panel = nullptr;
  engine::ui::Button* closeButton = nullptr;
  std::array<engine::ui::Text*, 3> columns{};  // longest snake, survival time, kills

  void Awake() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  bool Shown() const;

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return closeButton; }
  void Back() { Hide(); }

 private:
  engine::Event<>::Token showToken_{};
};

// The panel under `parent` (over every screen), hidden.
LeaderboardPanel& BuildLeaderboardPanel(engine::Scene& scene, engine::SceneObject& parent);

}  // namespace vorple
