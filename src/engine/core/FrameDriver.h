#pragma once
// The one frame of every mode (the window, headless runs, screenshots), in
// one order:
//   1. input: the input's per-frame state turns over (the backend has fed
//      this frame's events);
//   2. the polls: whatever ticks once per frame outside the scene (HTTP
//      transfers, ad timers, reaping finished openers), in the order added;
//   3. Scene::Step, with the drawing wired in as the scene's render phase,
//      so the frame is drawn after LateUpdate and before the end-of-frame
//      routines (a capture at EndOfFrame reads the frame just drawn);
//   4. present: the backend shows or keeps what was drawn.
// Headless runs wire no drawing; the window and screenshots wire the SDL
// scene drawing (engine/sdl/SceneDrawPhase.h).
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class FramePhase;
class Scene;

class FrameDriver {
 public:
  using Hook = std::function<void()>;

  explicit FrameDriver(Scene& scene) : scene_(scene) {}
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  void SetInput(Hook beginFrame) { input_ = std::move(beginFrame); }
  // Polled once per frame, after input and before the step, for the
  // driver's life. Refused with an error line from inside a frame: add
  // polls before the first one.
  void AddPoll(Hook poll);
  // Null: nothing is drawn.
  void SetDrawing(FramePhase* drawing);
  void SetPresent(Hook present) { present_ = std::move(present); }

  void Frame(float dt);
  // Runs `frames` frames of a fixed delta; `afterFrame` (optional) runs after
  // each with the frame's number and may return false to stop early. Returns
  // the frames run.
  int64_t Run(int64_t frames, float dt, const std::function<bool(int64_t)>& afterFrame = {});
  int64_t FramesRun() const { return frames_; }
  Scene& GetScene() const { return scene_; }

 private:
  Scene& scene_;
  Hook input_;
  std::vector<Hook> polls_;
  Hook present_;
  bool drawingSet_ = false;
  bool inFrame_ = false;
  int64_t frames_ = 0;
};

}  // namespace engine
