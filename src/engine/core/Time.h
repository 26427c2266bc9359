#pragma once
// Frame time as the loop reports it. Game time follows the time scale; real
// time does not. Owned by the scene and advanced once per Scene::Step.
#include <cstdint>

namespace engine {

class Time {
 public:
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game seconds since the scene's first frame (scaled).
  double GameTime() const { return gameTime_; }
  // Real seconds since the scene's first frame (unscaled).
  double RealTime() const { return realTime_; }
  int64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Called by the scene at the start of a frame with the real frame delta.
  void BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    gameTime_ += deltaTime_;
    realTime_ += unscaledDelta;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace engine
