#pragma once
// Input state for one frame: pointers (mouse and touches, each with an id),
// keys, typed text and one gamepad. A backend (or a test) feeds it between
// frames; readers see the frame's state after BeginFrame.
//
// Positions are window pixels with the origin at the bottom left and y up,
// the way the UI lays out and the game reads pointers (a swipe up is +y).
// Backends deliver top-left pixels to an InputFeed, which flips them.
//
// Pointer changes are also kept as an ordered list of events, because a
// press and a release can both happen between two frames (a quick tap) and
// the UI must still see the click. The list is bounded; past the bound the
// oldest moves are merged rather than events dropped.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/InputSink.h"
#include "engine/input/Gamepad.h"

namespace engine {

// The mouse is pointer 0 (it hovers without a press); touches count up from
// 1, as the backends number them.
inline constexpr int kMousePointerId = kMousePointer;

struct PointerState {
  int id = 0;
  Vec2 position;
  bool pressed = false;
  bool hovers = false;  // a mouse: present without a press
};

enum class PointerEventKind : uint8_t { Down, Move, Up };

struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Move;
  int id = 0;
  Vec2 position;
};

class Input {
 public:
  static constexpr size_t kMaxPointers = 10;
  static constexpr size_t kMaxEventsPerFrame = 64;
  static constexpr size_t kMaxTextPerFrame = 64;  // bytes of typed text

  Input();

  // --- Feed (backend or test) ------------------------------------------------
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // Wheel notches this frame, positive away from the user.
  void Scrolled(float dy) { pendingScroll_ += dy; }
  // UTF-8 text the user typed (already composed by the platform).
  void TextTyped(std::string_view utf8);
  void SetGamepadConnected(bool connected);
  void GamepadButtonChanged(GamepadButton button, bool down);
  // Axis value in [-1, 1] (triggers [0, 1]); clamped.
  void GamepadAxisChanged(GamepadAxis axis, float value);
  // Drawn size of the window in pixels (high-DPI included), for the y flip of
  // fed positions and for readers that need the screen's extent. The app sets
  // it whenever the window's size changes.
  void SetScreenSize(int width, int height);
  bool ScreenSizeKnown() const { return screenSizeKnown_; }

  // Starts a frame: what was fed since the last call becomes this frame's
  // input, and the fed queues start empty again.
  void BeginFrame();

  // --- Keys held by an overlay ------------------------------------------------
  // While an overlay (a full-window ad, a prompt) holds the keys, every other
  // reader sees no key and no gamepad button; the holder reads them through
  // the *As calls. Releasing by anyone else than the holder does nothing.
  // The presses of the frame the hold ends in stay the holder's: the Enter
  // that closes an ad must not also click the button beneath it.
  void CaptureKeys(const void* holder) { keyHolder_ = holder; }
  void ReleaseKeys(const void* holder) {
    if (keyHolder_ != holder || !holder) return;
    keyHolder_ = nullptr;
    keyDownFrame_.fill(false);
    padDownFrame_.fill(false);
  }
  bool KeysCaptured() const { return keyHolder_ != nullptr; }
  bool KeysCapturedBy(const void* holder) const { return keyHolder_ != nullptr && keyHolder_ == holder; }
  bool GetKeyDownAs(const void* holder, Key key) const {
    return (!keyHolder_ || keyHolder_ == holder) && keyDownFrame_[Index(key)];
  }
  bool GetKeyAs(const void* holder, Key key) const {
    return (!keyHolder_ || keyHolder_ == holder) && keyHeld_[Index(key)];
  }

  // --- Read (this frame) -----------------------------------------------------
  bool GetKey(Key key) const { return !keyHolder_ && keyHeld_[Index(key)]; }
  bool GetKeyDown(Key key) const { return !keyHolder_ && keyDownFrame_[Index(key)]; }
  bool GetKeyUp(Key key) const { return !keyHolder_ && keyUpFrame_[Index(key)]; }
  const std::string& TypedText() const { return frameText_; }
  // Backspaces pressed this frame, counted so a held key's repeats all count.
  int BackspaceCount() const { return frameBackspaces_; }
  float ScrollDelta() const { return frameScroll_; }

  const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
  // Pointers that exist now (pressed touches, the mouse once seen).
  const std::vector<PointerState>& Pointers() const { return pointers_; }
  const PointerState* FindPointer(int id) const;

  bool GamepadConnected() const { return padConnected_; }
  bool GetGamepadButton(GamepadButton b) const { return !keyHolder_ && padHeld_[static_cast<size_t>(b)]; }
  bool GetGamepadButtonDown(GamepadButton b) const { return !keyHolder_ && padDownFrame_[static_cast<size_t>(b)]; }
  bool GetGamepadButtonDownAs(const void* holder, GamepadButton b) const {
    return (!keyHolder_ || keyHolder_ == holder) && padDownFrame_[static_cast<size_t>(b)];
  }
  float GetGamepadAxis(GamepadAxis a) const { return keyHolder_ ? 0.0f : padAxis_[static_cast<size_t>(a)]; }
  bool GetGamepadButtonAs(const void* holder, GamepadButton b) const {
    return (!keyHolder_ || keyHolder_ == holder) && padHeld_[static_cast<size_t>(b)];
  }
  float GetGamepadAxisAs(const void* holder, GamepadAxis a) const {
    return keyHolder_ && keyHolder_ != holder ? 0.0f : padAxis_[static_cast<size_t>(a)];
  }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // Forgets everything (focus lost: no key stays held, no finger stays down).
  void Clear();

 private:
  // Room for every key value; keys past it read as Unknown.
  static constexpr size_t kKeys = 128;
  const void* keyHolder_ = nullptr;
  static size_t Index(Key k) { return static_cast<size_t>(k) < kKeys ? static_cast<size_t>(k) : 0; }
  static constexpr size_t kPad = static_cast<size_t>(GamepadButton::Count);
  static constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);
  void Queue(PointerEventKind kind, int id, Vec2 position);
  PointerState* Find(int id);

  // Fed since the last frame.
  std::vector<PointerEvent> pending_;
  std::string pendingText_;
  int pendingBackspaces_ = 0;
  float pendingScroll_ = 0.0f;
  std::array<bool, kKeys> keyDownPending_{};
  std::array<bool, kKeys> keyUpPending_{};
  std::array<bool, kPad> padDownPending_{};

  // This frame.
  std::vector<PointerEvent> frameEvents_;
  std::vector<PointerState> pointers_;
  std::string frameText_;
  int frameBackspaces_ = 0;
  float frameScroll_ = 0.0f;
  std::array<bool, kKeys> keyHeld_{};
  std::array<bool, kKeys> keyDownFrame_{};
  std::array<bool, kKeys> keyUpFrame_{};
  std::array<bool, kPad> padHeld_{};
  std::array<bool, kPad> padDownFrame_{};
  std::array<float, kAxes> padAxis_{};
  bool padConnected_ = false;
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
  bool screenSizeKnown_ = false;
};

}  // namespace engine
