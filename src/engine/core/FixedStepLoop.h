#pragma once
// The headless frame loop: steps a scene with a fixed delta. Tests, the
// headless mode and benchmarks all drive scenes through it.
#include <cstdint>
#include <functional>

namespace engine {

class Scene;

struct FixedStepLoop {
  float delta = 1.0f / 60.0f;
  // Steps `frames` frames; `afterFrame` (optional) runs after each and may
  // return false to stop early. Returns the number of frames stepped.
  int64_t Run(Scene& scene, int64_t frames, const std::function<bool(int64_t)>& afterFrame = {}) const;
};

}  // namespace engine
