#pragma once
// Gamepad controls as the engine names them (the layout of a common game
// controller). Backends map their own codes onto these. Keys are
// engine::Key, declared with the backend seam in engine/core/InputSink.h.
#include <cstdint>

namespace engine {

enum class GamepadButton : uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

// Stick axes read y up (pushed forward is positive), like every other
// position the engine hands out.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

}  // namespace engine
