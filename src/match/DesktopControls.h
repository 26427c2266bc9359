#pragma once
// The desktop's controls for the player's snake: the arrow keys and WASD, a
// gamepad's d-pad and its left stick. Each press becomes a heading through
// the player's ChooseDirection, so repeats and reversals are refused exactly
// as for the touch controls. A stick gives a heading when pushed past
// `stickDeadZone` and again whenever the axis it leans on changes.
#include "engine/core/Component.h"
#include "match/GameTypes.h"

namespace engine {
class Input;
}

namespace vorple {

class PlayerCharacter;

class DesktopControls : public engine::Component {
 public:
  PlayerCharacter* player = nullptr;
  engine::Input* input = nullptr;  // null: the located one
  float stickDeadZone = 0.5f;

  void Update() override;

  // The heading pressed this frame, None for none (the last one pressed
  // wins when several are).
  UnitDirection PressedThisFrame(const engine::Input& in);

 private:
  UnitDirection stick_ = UnitDirection::None;
};

}  // namespace vorple
