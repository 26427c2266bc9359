/*
 * Turns a tween's local progress into an eased fraction; t is clamped first, so progress outside
 * the range holds the end values.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine::ui {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      // Overshoots, then settles: t = 0.5 gives about 1.088.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::SmoothStep: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

}  // namespace engine::ui
