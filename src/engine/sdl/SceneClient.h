#pragma once
// The window's client for a scene: every window frame is one frame of the
// frame driver, drawn into the window's renderer. Minimising pauses the
// application (every component hears it once) and lets go of held keys and
// pointers.
#include "engine/core/FrameDriver.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/SceneDrawPhase.h"

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlFrameCapture;

class SceneClient : public WindowClient {
 public:
  SceneClient(FrameDriver& driver, SceneDrawPhase& drawing, Input& input)
      : driver_(driver), drawing_(drawing), input_(input) {}

  // Keeps `capture` reading from whatever renderer the window draws with.
  void SetCapture(SdlFrameCapture* capture) { capture_ = capture; }
  void Frame(float dt, SdlRenderer& renderer) override;
  void Paused(bool paused) override;

 private:
  FrameDriver& driver_;
  SceneDrawPhase& drawing_;
  Input& input_;
  SdlFrameCapture* capture_ = nullptr;
};

}  // namespace engine::sdl
