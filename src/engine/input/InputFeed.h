#pragma once
// The backend's door into Input: the SDL window delivers keys, text and
// pointers here (as an InputSink, in top-left drawn pixels) and this turns
// them into Input's terms (bottom-left, y up). The screen height for the flip
// is Input's screen size, which the app keeps in step with the window.
#include "engine/core/InputSink.h"

namespace engine {

class Input;

class InputFeed : public InputSink {
 public:
  explicit InputFeed(Input& input) : input_(input) {}

  void KeyDown(Key key, bool repeat) override;
  void KeyUp(Key key) override;
  void TextInput(std::string_view utf8) override;
  void PointerDown(int id, Vec2 pixel) override;
  void PointerMove(int id, Vec2 pixel) override;
  void PointerUp(int id, Vec2 pixel) override;
  void Scroll(float dy) override;
  void GamepadConnected(bool connected) override;
  void GamepadButton(engine::GamepadButton button, bool down) override;
  void GamepadAxis(engine::GamepadAxis axis, float value) override;

 private:
  Vec2 Flip(Vec2 pixel) const;
  Input& input_;
};

}  // namespace engine
