/*
 * Runs the input hook, polls, scene step and present hook in sequence for each frame, and hands
 * the drawing to the scene as its render phase.
 */
#include "engine/core/FrameDriver.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

FrameDriver::~FrameDriver() {
  // The drawing belongs to the caller and may go first: leave no phase behind.
  if (drawingSet_) scene_.SetRenderPhase(nullptr);
}

void FrameDriver::AddPoll(Hook poll) {
  // Frame iterates polls_ while calling the hooks, and a push_back there could reallocate the
  // vector under the loop.
  if (inFrame_) {
    Log::Error("FrameDriver: AddPoll refused during a frame; add polls before the first frame");
    return;
  }
  polls_.push_back(std::move(poll));
}

void FrameDriver::SetDrawing(FramePhase* drawing) {
  scene_.SetRenderPhase(drawing);
  drawingSet_ = drawing != nullptr;
}

void FrameDriver::Frame(float dt) {
  inFrame_ = true;
  if (input_) input_();
  for (const Hook& poll : polls_) poll();
  scene_.Step(dt);
  if (present_) present_();
  ++frames_;
  inFrame_ = false;
}

int64_t FrameDriver::Run(int64_t frames, float dt, const std::function<bool(int64_t)>& afterFrame) {
  int64_t i = 0;
  while (i < frames) {
    Frame(dt);
    ++i;
    // The stopping frame is already counted.
    if (afterFrame && !afterFrame(i)) break;
  }
  return i;
}

}  // namespace engine
