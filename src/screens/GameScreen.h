#pragma once
// The match screen. On show it asks for the next ads, shows the on-screen
// controller of the stored layout (right, dynamic or left d-pad) and puts its
// own layout back (a routine cut short by the last hide leaves nothing off);
// on hide it puts the controller away. Its screenshot button waits 5 s,
// slides in over 0.3 s, stays 5 s and slides back; F12 presses it while it
// can be pressed. The match takes no key focus: arrows steer, Escape pauses.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
class Input;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
}  // namespace engine::ui

namespace vorple {

class GameScreen : public UIScreen {
 public:
  static constexpr float kButtonWait = 5.0f;
  static constexpr float kSlideSeconds = 0.3f;

  // Scene references: the three controller objects.
  engine::SceneObject* dpadLeft = nullptr;
  engine::SceneObject* dpadRight = nullptr;
  engine::SceneObject* dpadDynamic = nullptr;
  engine::ui::Button* takeScreenshot = nullptr;
  engine::ui::RectTransform* ssButtonRect = nullptr;
  engine::ui::RectTransform* screenshotHolderRect = nullptr;
  engine::ui::RawImage* screenshotImage = nullptr;
  engine::ui::RectTransform* leaderboardRect = nullptr;
  engine::ui::RectTransform* playerStatsRect = nullptr;
  engine::ui::CanvasGroup* controlPanelGroup = nullptr;
  engine::Input* input = nullptr;  // null = the located one

  engine::SceneObject* SelectedController() const { return selectedController; }
  engine::Vec2 StartingPos() const { return startingPos; }
  engine::Vec2 EndPos() const { return endPos; }

  // The screenshot button and the preview frame (canvas height `height`).
  void BuildPanel(engine::Scene& scene, float height = 1080.0f);
  void ShowScreen() override;
  void HideScreen() override;
  void Update() override;
  void Handle_ScreenshotClick();

 private:
  engine::Routine ButtonRoutine(engine::Vec2 target, float seconds);
  engine::Routine Slide(engine::Vec2 from, engine::Vec2 to, float seconds);
  engine::Routine ScreenshotRoutine();
  void RestoreLayout();
  engine::SceneObject* selectedController = nullptr;
  engine::Vec2 startingPos;
  engine::Vec2 endPos;
  engine::RoutineHandle buttonRoutine_{};
};

}  // namespace vorple
