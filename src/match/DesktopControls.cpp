#include "match/DesktopControls.h"

#include "engine/core/Locator.h"
#include "engine/input/Input.h"
#include "engine/core/SceneObject.h"
#include "match/BoostButton.h"
#include "engine/ui/FocusScope.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"

namespace vorple {

UnitDirection DesktopControls::PressedThisFrame(const engine::Input& in) {
  using engine::GamepadButton;
  using engine::Key;
  UnitDirection d = UnitDirection::None;
  if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::W) || in.GetGamepadButtonDown(GamepadButton::DpadUp))
    d = UnitDirection::Up;
  if (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::S) || in.GetGamepadButtonDown(GamepadButton::DpadDown))
    d = UnitDirection::Down;
  if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A) || in.GetGamepadButtonDown(GamepadButton::DpadLeft))
    d = UnitDirection::Left;
  if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D) || in.GetGamepadButtonDown(GamepadButton::DpadRight))
    d = UnitDirection::Right;

  const engine::Vec2 stick{in.GetGamepadAxis(engine::GamepadAxis::LeftX), in.GetGamepadAxis(engine::GamepadAxis::LeftY)};
  const UnitDirection s =
      stick.Length() >= stickDeadZone ? GameManager::GetUnitDirectionFromVector2(stick) : UnitDirection::None;
  if (s != stick_) {
    stick_ = s;
    if (s != UnitDirection::None) d = s;
  }
  return d;
}

bool DesktopControls::BoostHeld(const engine::Input& in) const {
  using engine::Key;
  if (in.GetKey(Key::Space) || in.GetKey(Key::Shift) || in.GetGamepadButton(engine::GamepadButton::A) ||
      in.GetGamepadAxis(engine::GamepadAxis::TriggerRight) >= triggerPressed)
    return true;
  // The button hears a mouse that only hovers over it too: a press counts.
  const BoostButton* button = BoostButton::Instance();
  if (!button || !button->Object().ActiveInHierarchy() || !button->IsTouching()) return false;
  for (const engine::PointerState& p : in.Pointers())
    if (p.pressed) return true;
  return false;
}

void DesktopControls::Update() {
  steered_ = false;
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (!in) return;
  // An overlay over the match (the pause) takes the keys: its arrows move
  // the focus, not the snake.
  if (const engine::ui::FocusScope* top = engine::ui::FocusScope::Top(GetScene()); top && top->modal) return;
  const UnitDirection d = PressedThisFrame(*in);
  if (!player || !player->Alive()) return;
  if (d != UnitDirection::None) {
    player->ChooseDirection(d);
    steered_ = true;
  }
  player->SetBoost(BoostHeld(*in));
}

}  // namespace vorple
