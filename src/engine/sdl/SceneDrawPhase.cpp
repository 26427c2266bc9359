/*
 * Records the scene into a world list and a UI list, then replays both over a cleared target, UI
 * last so it lies on top. The camera is fitted first because both passes use its pixel size.
 */
#include "engine/sdl/SceneDrawPhase.h"

#include "engine/render/Camera.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

void SceneDrawPhase::FitCamera() {
  target_->OutputSize(camera_.pixelWidth, camera_.pixelHeight);
}

void SceneDrawPhase::RunPhase(Scene& scene) {
  FitCamera();
  const int width = camera_.pixelWidth, height = camera_.pixelHeight;
  worldList_.Clear();
  uiList_.Clear();
  world_.SetTextMeasure(&target_->Measure());
  world_.Render(scene, camera_, worldList_);
  ui_.Render(scene, {static_cast<float>(width), static_cast<float>(height)}, target_->Measure(), uiList_);
  target_->Clear(camera_.backgroundColor);
  target_->Draw(worldList_);
  target_->Draw(uiList_);
}

}  // namespace engine::sdl
