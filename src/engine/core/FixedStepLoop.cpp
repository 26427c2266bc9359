/*
 * Steps a scene by one constant delta until the frame count is reached or the callback returns
 * false.
 */
#include "engine/core/FixedStepLoop.h"

#include "engine/core/Scene.h"

namespace engine {

int64_t FixedStepLoop::Run(Scene& scene, int64_t frames, const std::function<bool(int64_t)>& afterFrame) const {
  int64_t i = 0;
  while (i < frames) {
    scene.Step(delta);
    ++i;
    if (afterFrame && !afterFrame(i)) break;
  }
  return i;
}

}  // namespace engine
