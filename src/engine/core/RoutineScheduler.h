#pragma once
// Runs the scene's timed routines. Records are recycled through a free list
// and handles carry a generation, so a stale handle never reaches a new
// routine and steady-state frames allocate nothing. Records are made up
// front for more routines than a match runs at once, and coroutine frames as
// many per size when that size is first used, so a new peak of running
// routines does not reach the heap either.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
 public:
  // Routines that can run at once before records or frames are allocated.
  static constexpr size_t kDefaultReserve = 512;

  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait and returns its handle (which reads
  // as not running when the routine finished without waiting).
  RoutineHandle Start(Component* owner, Routine routine);
  // Ends the routine; harmless for an ended or null handle. A routine may
  // stop itself: it is destroyed as soon as it suspends.
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const { return liveCount_; }
  // Makes records (and pooled frames) for `routines` running at once; a
  // scene that runs more than the default can raise it. Never shrinks.
  void Reserve(size_t routines);

  // Frame phases, called by the scene.
  void RunTimedPhase();
  void RunEndOfFramePhase();
  void StopEverything();

  // Used by the wait awaiters.
  void SetWait(RoutineRecord& r, WaitKind kind, double seconds);

 private:
  void Resume(RoutineRecord& r);
  void Release(RoutineRecord& r);
  bool Ready(const RoutineRecord& r, int64_t frame) const;

  const Time& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::vector<uint32_t> free_;
  int liveCount_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
