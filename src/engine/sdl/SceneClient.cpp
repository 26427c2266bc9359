#include "engine/sdl/SceneClient.h"

#include "engine/core/Locator.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlFrameCapture.h"
#include "engine/services/Application.h"

namespace engine::sdl {

void SceneClient::Frame(float dt, SdlRenderer& renderer) {
  int width = 0, height = 0;
  renderer.OutputSize(width, height);
  input_.SetScreenSize(width, height);
  drawing_.SetTarget(renderer);
  if (capture_) capture_->SetRenderer(renderer);
  driver_.Frame(dt);
}

void SceneClient::Paused(bool paused) {
  if (paused) input_.Clear();  // no key stays held and no finger stays down across a pause
  // The application owns pause and resume, so every component hears each
  // change once, whoever noticed it.
  if (Application* app = Locator<Application>::Get())
    app->SetPaused(paused);
  else
    driver_.GetScene().BroadcastApplicationPause(paused);
}

}  // namespace engine::sdl
