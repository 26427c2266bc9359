#pragma once
// The match screen's controls and notices, laid out on its UI object: the
// touch pad over the whole screen (with the swipe detector reading the same
// surface), the three d-pad layouts (bottom-left, bottom-right, wherever the
// thumb lands), the first-heading hint, the kill-notice panel and the
// arena-edge warning, and the live ranking in the top-right corner. Reference layout 1920 x 1080.
#include <array>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}
namespace packages {
class TouchPad;
class SwipeDetector;
}  // namespace packages

namespace vorple {
class GameScreen;
class JoystickDPad;
class Notifier;
class DangerzoneNotifier;
class Leaderboard;
}  // namespace vorple

namespace vorple {

struct MatchHud {
  packages::TouchPad* touchPad = nullptr;
  packages::SwipeDetector* swipe = nullptr;
  JoystickDPad* dpadLeft = nullptr;
  JoystickDPad* dpadRight = nullptr;
  JoystickDPad* dpadDynamic = nullptr;
  Notifier* notifier = nullptr;
  DangerzoneNotifier* zone = nullptr;
  // The on-screen controls' groups (left, right and dynamic pad, boost
  // button), faded while the player steers by keys or a gamepad.
  std::array<engine::ui::CanvasGroup*, 4> controlGroups{};
  Leaderboard* leaderboard = nullptr;
};

MatchHud BuildMatchHud(engine::Scene& scene, engine::SceneObject& canvas, GameScreen& screen);

}  // namespace vorple
