#include "engine/input/InputFeed.h"

#include "engine/input/Input.h"

namespace engine {

Vec2 InputFeed::Flip(Vec2 p) const { return {p.x, static_cast<float>(input_.ScreenHeight()) - p.y}; }

void InputFeed::KeyDown(Key key, bool /*repeat*/) {
  // A held key's repeats reach Input too: it counts repeated backspaces (a
  // held backspace keeps deleting) and ignores the rest as already down.
  input_.KeyDown(key);
}

void InputFeed::KeyUp(Key key) { input_.KeyUp(key); }
void InputFeed::TextInput(std::string_view utf8) { input_.TextTyped(utf8); }
void InputFeed::PointerDown(int id, Vec2 pixel) { input_.PointerDown(id, Flip(pixel)); }
void InputFeed::PointerMove(int id, Vec2 pixel) { input_.PointerMove(id, Flip(pixel)); }
void InputFeed::PointerUp(int id, Vec2 pixel) { input_.PointerUp(id, Flip(pixel)); }
void InputFeed::Scroll(float dy) { input_.Scrolled(dy); }
void InputFeed::GamepadConnected(bool connected) { input_.SetGamepadConnected(connected); }
void InputFeed::GamepadButton(engine::GamepadButton button, bool down) { input_.GamepadButtonChanged(button, down); }
void InputFeed::GamepadAxis(engine::GamepadAxis axis, float value) { input_.GamepadAxisChanged(axis, value); }

}  // namespace engine
