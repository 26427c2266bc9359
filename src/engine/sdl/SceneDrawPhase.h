#pragma once
// A scene's drawing as its render phase: the camera's view of the world with
// the UI over it, drawn into an SDL renderer (a window's or an offscreen
// one). The camera's pixel size follows the renderer's output.
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

class SdlRenderer;

class SceneDrawPhase : public FramePhase {
 public:
  SceneDrawPhase(Camera& camera, SdlRenderer& target) : camera_(camera), target_(&target) { FitCamera(); }
  // Draws into `target` from now on; the camera takes its size at once, so
  // the frame's Update already sees it.
  void SetTarget(SdlRenderer& target) {
    target_ = &target;
    FitCamera();
  }
  void RunPhase(Scene& scene) override;

 private:
  void FitCamera();

  Camera& camera_;
  SdlRenderer* target_;
  WorldRenderer world_;
  ui::UiRenderer ui_;
  DrawList worldList_, uiList_;
};

}  // namespace engine::sdl
