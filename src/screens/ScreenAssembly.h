#pragma once
// The match scene's UI: the event system, the canvas with the screen
// switcher, every screen (hidden until the switcher shows it) with its own
// panel, and the match screen's controls and notices.
#include "screens/MatchHud.h"

namespace engine {
class Scene;
}

namespace vorple {

class UIScreenController;

struct ScreenSet {
  UIScreenController* controller = nullptr;
  MatchHud hud;
};

ScreenSet BuildScreens(engine::Scene& scene);

}  // namespace vorple
