#pragma once
// The arena at a glance, in a corner of the match screen: the arena square
// with its warning and danger bands, a dot for the player and one for each
// of the five longest snakes (bigger for longer ones). M (a gamepad's Y)
// shows and hides it, as does a click on it or on its tab (so the mouse
// alone can do both).
// Everything it draws is made up front; a frame only moves and tints what
// is there, so it allocates nothing.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace vorple {

class Minimap : public engine::Component {
 public:
  static constexpr int kSnakes = 5;

  // Scene references.
  engine::SceneObject* panel = nullptr;   // everything but the tab; shown or hidden
  engine::ui::Image* map = nullptr;       // the square out to the danger edge
  engine::ui::Image* warningBand = nullptr;
  engine::ui::Image* safeSquare = nullptr;
  engine::ui::Image* playerDot = nullptr;
  std::array<engine::ui::Image*, kSnakes> snakeDots{};
  engine::Input* input = nullptr;  // null: the located one

  void Update() override;
  void Toggle();
  bool Shown() const;

 private:
  void Layout();
};

}  // namespace vorple
