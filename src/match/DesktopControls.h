#pragma once
// The desktop's controls for the player's snake: the arrow keys and WASD, a
// gamepad's d-pad and its left stick. Each press becomes a heading through
// the player's ChooseDirection, so repeats and reversals are refused exactly
// as for the touch controls. A stick gives a heading when pushed past
// `stickDeadZone` and again whenever the axis it leans on changes.
//
// Boost is held by Space or Shift, a gamepad's A or its right trigger, or a
// press resting on the on-screen boost button; every frame the player hears
// SetBoost, which refuses it for a snake at or below its starting length.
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
  float triggerPressed = 0.5f;  // right trigger travel that counts as held

  void Update() override;

  // The heading pressed this frame, None for none (the last one pressed
  // wins when several are).
  UnitDirection PressedThisFrame(const engine::Input& in);
  // Whether boost is held now, by any of its controls.
  bool BoostHeld(const engine::Input& in) const;
  // Whether keys or the gamepad gave a heading this frame.
  bool SteeredThisFrame() const { return steered_; }

 private:
  UnitDirection stick_ = UnitDirection::None;
  bool steered_ = false;
};

}  // namespace vorple
