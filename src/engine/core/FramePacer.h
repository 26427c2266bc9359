#pragma once
// Real-time frame pacing for a window: measures the delta between frames,
// clamps it after a stall (a dragged window, a debugger, a slow disk) so the
// game never sees one enormous step, and says how long to wait to keep a
// frame cap. Pure arithmetic over the times it is given, so tests drive it.
#include <cstdint>

namespace engine {

class FramePacer {
 public:
  // frameCap <= 0: no cap. maxDelta: the longest step handed to the game.
  explicit FramePacer(int frameCap = 0, float maxDelta = 0.1f) : maxDelta_(maxDelta) { SetFrameCap(frameCap); }

  void SetFrameCap(int fps) { minFrame_ = fps > 0 ? 1.0 / fps : 0.0; }
  double MinFrameSeconds() const { return minFrame_; }

  // Call once per frame with the current time in seconds; returns the delta
  // for this frame (0 on the first call).
  float Tick(double now) {
    if (!started_) {
      started_ = true;
      last_ = now;
      return 0.0f;
    }
    double delta = now - last_;
    last_ = now;
    if (delta < 0.0) delta = 0.0;
    if (delta > maxDelta_) delta = maxDelta_;
    return static_cast<float>(delta);
  }
  // After a pause (minimised window) the next delta must not include it.
  void Reset() { started_ = false; }
  // Seconds to wait before starting the next frame, given when this one began.
  double WaitBeforeNext(double frameStart, double now) const {
    const double left = minFrame_ - (now - frameStart);
    return left > 0.0 ? left : 0.0;
  }

 private:
  double minFrame_ = 0.0;
  float maxDelta_;
  double last_ = 0.0;
  bool started_ = false;
};

}  // namespace engine
