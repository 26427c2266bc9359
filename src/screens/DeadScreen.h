#pragma once
// The results of a finished match: survival, kills and length, a ruler of
// lengths with the best mark on it (or above it), the skin worn and a flag
// for a new best. It closes itself 4.5 s after it opens; a tap (or Enter,
// or Escape) from 1 s on closes it sooner. Closing runs the unlock pass and
// opens the congratulations, screenshot or menu screen.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace vorple {

class DeadScreen : public UIScreen {
 public:
  static constexpr int kRulerLabels = 5;

  engine::ui::Button* panel = nullptr;
  engine::ui::RectTransform* animationPanel = nullptr;
  engine::ui::Text *survivalText = nullptr, *killText = nullptr, *lengthText = nullptr;
  std::array<engine::ui::Text*, kRulerLabels> rulerTexts{};
  engine::ui::RectTransform* bestOnRulerRect = nullptr;
  engine::ui::Text* bestOnRulerText = nullptr;
  engine::SceneObject* bestOnTop = nullptr;
  engine::ui::Text* bestOnTopText = nullptr;
  engine::ui::Image *snakeHead = nullptr, *snakeTail = nullptr;
  engine::SceneObject* flagImage = nullptr;

  int best = 0;  // the best it was given (the longest tail before this match)
  bool IsBest() const { return isBest; }
  bool CanClose() const { return canClose; }

  void BuildPanel(engine::Scene& scene);
  void SetValues(int score, int survivalTime, int kill, int length, int best);
  void ShowScreen() override;
  void HideScreen() override;
  void Start() override;
  // The panel's pop-in and, at the end, the same played backwards.
  void Update() override;
  void Handle_CloseButton();
  void CloseScreen();

 private:
  engine::Routine DieRoutine();
  bool isBest = false;
  bool canClose = false;
  float playDirection = 1.0f;  // 1 forwards, -1 the closing half
  float playTime = 0.0f;       // normalised time of the panel's clip
  engine::Vec2 baseScale{1.0f, 1.0f};
  engine::ui::CanvasGroup* panelGroup = nullptr;
  engine::RoutineHandle die_{};
};

}  // namespace vorple
