#pragma once
// Where a backend delivers raw input: keys, typed text and pointers. The
// input layer implements it (tests call it directly to inject input); the SDL
// window feeds it. Positions are in drawn pixels (top left origin), so they
// match what the renderers draw even on high-DPI screens.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
  Unknown,
  Up, Down, Left, Right,
  W, A, S, D,
  Space, Enter, Escape, Backspace, Tab, Delete, Home, End,
  F1, F9, F10, F11,
  Shift, M,
  F12,
  Q, E,
};

// Pointer ids: the mouse is 0; touches count up from 1 in the order fingers
// come down.
inline constexpr int kMousePointer = 0;

// Gamepad controls, declared in engine/input/Gamepad.h.
enum class GamepadButton : uint8_t;
enum class GamepadAxis : uint8_t;

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void KeyDown(Key /*key*/, bool /*repeat*/) {}
  virtual void KeyUp(Key /*key*/) {}
  virtual void TextInput(std::string_view /*utf8*/) {}
  virtual void PointerDown(int /*id*/, Vec2 /*pixel*/) {}
  virtual void PointerMove(int /*id*/, Vec2 /*pixel*/) {}
  virtual void PointerUp(int /*id*/, Vec2 /*pixel*/) {}
  virtual void Scroll(float /*dy*/) {}
  // One gamepad: plugged in or out, a button, an axis in [-1, 1] with y up.
  virtual void GamepadConnected(bool /*connected*/) {}
  virtual void GamepadButton(engine::GamepadButton /*button*/, bool /*down*/) {}
  virtual void GamepadAxis(engine::GamepadAxis /*axis*/, float /*value*/) {}
};

}  // namespace engine
