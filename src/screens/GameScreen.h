#pragma once
// The match screen. On show it asks for the next rewarded ad and shows the
// on-screen controller of the stored layout (right, dynamic or left d-pad);
// on hide it puts that controller away. The rest of its HUD (screenshot
// button, leaderboard, stats) comes with the other screens.
#include "screens/UIScreen.h"

namespace engine {
class SceneObject;
}

namespace vorple {

class GameScreen : public UIScreen {
 public:
  // Scene references: the three controller objects.
  engine::SceneObject* dpadLeft = nullptr;
  engine::SceneObject* dpadRight = nullptr;
  engine::SceneObject* dpadDynamic = nullptr;

  engine::SceneObject* SelectedController() const { return selectedController; }

  void ShowScreen() override;
  void HideScreen() override;

 private:
  engine::SceneObject* selectedController = nullptr;
};

}  // namespace vorple
