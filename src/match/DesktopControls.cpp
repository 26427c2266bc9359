/*
 * Turns keys, d-pad and left stick into at most one heading per frame for the player's
 * ChooseDirection. Update returns before reading them while a modal overlay is on top, so the
 * remembered stick heading does not advance during a pause.
 */
#include "match/DesktopControls.h"

#include "engine/core/Locator.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusScope.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"

namespace vorple {

UnitDirection DesktopControls::PressedThisFrame(const engine::Input& in) {
  using engine::GamepadButton;
  using engine::Key;
  // Later checks overwrite earlier ones: Up and Left going down in the same frame give Left, and a
  // changed stick heading beats both.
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
  // A held stick reports once, when its heading changes. Falling back into the dead zone stores
  // None, which lets the same push count again.
  if (s != stick_) {
    stick_ = s;
    if (s != UnitDirection::None) d = s;
  }
  return d;
}

void DesktopControls::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (!in) return;
  // An overlay over the match (the pause) takes the keys: its arrows move
  // the focus, not the snake.
  if (const engine::ui::FocusScope* top = engine::ui::FocusScope::Top(GetScene()); top && top->modal) return;
  const UnitDirection d = PressedThisFrame(*in);
  if (d != UnitDirection::None && player && player->Alive()) player->ChooseDirection(d);
}

}  // namespace vorple
