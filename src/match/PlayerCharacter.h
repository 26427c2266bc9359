#pragma once
// The snake the player steers. Every input (the on-screen d-pad, swipes,
// the touch pad, and the desktop's keys and gamepad) ends in ChooseDirection,
// which ignores repeats and refuses a reversal of the last heading queued,
// so a quick Right then Down from Up is two turns, never a U-turn into its
// own neck.
//
// Its danger-zone rules differ from the AI's: a warning notice in the
// warning band, and beyond the warning edge a countdown that goes by frames
// and shows the seconds left. Every frame it runs the director's visibility
// pass around itself and sizes the camera from its length; when its object
// goes inactive every AI snake is paused until the director's pass resumes
// those near its last position.
//
// It is born standing still: its head plays an idle animation until the
// first heading, and an outline in `tailHoverColor` is drawn under its head
// and tail so the player finds it in a crowd.
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"
#include "match/Character.h"
#include "match/JoystickDPad.h"
#include "packages/input/SwipeDetector.h"

namespace engine::ui {
class Animator;
}
namespace packages {
class TouchPad;
}

namespace vorple {

class PlayerCharacter : public Character {
 public:
  // Scene references.
  packages::TouchPad* touchPad = nullptr;
  engine::LineRenderer* tailHoverRenderer = nullptr;
  engine::SpriteRenderer* skinHover = nullptr;
  engine::ui::Animator* skinHeadAnim = nullptr;
  engine::Color tailHoverColor = engine::Color::White();

  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Initialize(int index) override;
  void Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction, int tailLength,
            int killCount) override;
  void Finalize() override;
  void ChangeAreaStatus(UnitAreaStatus status) override;
  engine::Routine DangerZoneCountDown(float delay) override;

  // Queues a heading unless it repeats or reverses the last one queued.
  void ChooseDirection(UnitDirection direction);
  // Pauses (true) every AI snake, the top three excepted.
  static void AllCharactersPause(bool pause);
  // The camera's view half-height for a tail length.
  static float CameraSizeFor(int tailLength);

  // Input handlers.
  void JoystickDPad_OnDPadDirectionChanged(DPadDirection direction);
  void SwipeManager_OnSwipeDetected(packages::SwipeDirection swipeDirection);
  void TouchPad_ValueChangedEvent(engine::Vec2 value);
  void TouchPad_PressDownEvent() { swipeEnabled = true; }
  void TouchPad_PressUpEvent() { swipeEnabled = false; }

  bool SwipeEnabled() const { return swipeEnabled; }

 private:
  bool swipeEnabled = false;
  JoystickDPad::DPadAction::Token dpadToken_;
  engine::ui::UiEvent<packages::SwipeDirection>::Token swipeToken_;
  engine::ui::UiEvent<engine::Vec2>::Token valueToken_;
  engine::ui::UiEvent<>::Token downToken_, upToken_;
};

}  // namespace vorple
