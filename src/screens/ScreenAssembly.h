#pragma once
// The match scene's UI: the event system, the canvas with the screen
// switcher, every screen (hidden until the switcher shows it) with its own
// panel, the match screen's controls and notices, the social button on the
// menu, and the rate prompt and leaderboard view over every screen.
#include "screens/MatchHud.h"

namespace engine {
class Scene;
}

namespace vorple {

class AchievementsPanel;
class LeaderboardPanel;
class RatePopup;
class UIScreenController;
class Utils;

struct ScreenSet {
  UIScreenController* controller = nullptr;
  MatchHud hud;
  RatePopup* ratePopup = nullptr;
  LeaderboardPanel* leaderboardPanel = nullptr;
  AchievementsPanel* achievementsPanel = nullptr;
};

// `utils` (may be null) takes the social buttons.
ScreenSet BuildScreens(engine::Scene& scene, Utils* utils = nullptr);

}  // namespace vorple
