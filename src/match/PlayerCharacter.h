#pragma once
// The snake the player steers. Its danger-zone rules differ from the AI's: a
// warning notice in the warning band, and beyond the warning edge a
// countdown that goes by frames and shows the seconds left. Every frame it
// runs the director's visibility pass around itself and sizes the camera
// from its length; when its object goes inactive every AI snake is paused
// until the director's pass resumes those near its last position.
//
// The d-pad, swipe and touch-pad controls arrive with the controls work;
// until then headings are queued with AddDirection (a reversal is refused
// here, as the controls will).
#include "match/Character.h"

namespace vorple {

class PlayerCharacter : public Character {
 public:
  void Update() override;
  void OnDisable() override;
  void ChangeAreaStatus(UnitAreaStatus status) override;
  engine::Routine DangerZoneCountDown(float delay) override;

  // Queues a heading unless it repeats or reverses the last one queued.
  void ChooseDirection(UnitDirection direction);
  // Pauses (true) every AI snake, the top three excepted.
  static void AllCharactersPause(bool pause);
  // The camera's view half-height for a tail length.
  static float CameraSizeFor(int tailLength);
};

}  // namespace vorple
