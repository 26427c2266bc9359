/*
 * Drives chains of nested coroutines, each chain tied to one recycled record. Start puts a routine
 * in a record and resumes it; the awaiters then note in that record which frame is suspended and
 * what it waits for, and the two phase functions resume what has come due. Release ends a chain:
 * it destroys the frames, bumps the record's generation and returns the slot to the free list.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// --- Routine plumbing ---------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineRecord* r = p.record;
  // A stopped chain must not go on in its parent, whose frame Resume is about to destroy with the
  // rest.
  if (p.parent && r && !r->stopped) {
    r->current = p.parent;
    return p.parent;  // the awaiting routine goes on at once
  }
  // An empty current tells Resume that nothing is left to run.
  if (r) r->current = {};
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrows the exception in flight so the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
  // Keeps FinalAwaiter from resuming the parent, so an exception in a nested routine ends the
  // whole chain.
  if (record) record->stopped = true;
}

// await_ready has already ruled out an empty or finished h_. The child joins the awaiting
// routine's record and becomes its current frame, so a later wait resumes the child and not the
// parent.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = h_.promise();
  child.record = awaiting.promise().record;
  child.parent = awaiting;
  if (child.record) child.record->current = h_;
  return h_;  // start the nested routine
}

namespace detail {

void SetWait(Routine::Handle h, WaitKind kind, double seconds) {
  RoutineRecord* r = h.promise().record;
  r->current = h;
  r->scheduler->SetWait(*r, kind, seconds);
}

void SetWaitUntil(Routine::Handle h, bool (*pred)(void*), void* state) {
  RoutineRecord* r = h.promise().record;
  r->current = h;
  r->predicate = pred;
  r->predicateState = state;
  r->scheduler->SetWait(*r, WaitKind::Until, 0.0);
}

}  // namespace detail

// --- Scheduler ----------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) { Reserve(kDefaultReserve); }

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

void RoutineScheduler::Reserve(size_t routines) {
  Routine::ReserveFrames(routines);
  if (records_.size() >= routines) return;
  records_.reserve(routines);
  free_.reserve(routines);
  const size_t first = records_.size();
  for (size_t slot = first; slot < routines; ++slot) {
    records_.push_back(std::make_unique<RoutineRecord>());
    records_.back()->slot = static_cast<uint32_t>(slot);
  }
  // Fresh slots are taken lowest first, after any freed ones, as before.
  std::vector<uint32_t> fresh;
  fresh.reserve(routines - first);
  for (size_t slot = routines; slot-- > first;) fresh.push_back(static_cast<uint32_t>(slot));
  // free_ is popped from the back. With 2 records and Reserve(5), fresh is 4, 3, 2 and goes in at
  // the front, so freed slots leave first, then 2, 3, 4.
  free_.insert(free_.begin(), fresh.begin(), fresh.end());
}

// An EndOfFrame wait begun during Update of frame 10 keeps waitFrame 10 and resumes at that
// frame's end; one begun in the end-of-frame phase gets 11.
void RoutineScheduler::SetWait(RoutineRecord& r, WaitKind kind, double seconds) {
  r.wait = kind;
  r.waitFrame = time_.FrameCount();
  switch (kind) {
    case WaitKind::Seconds: r.until = time_.GameTime() + seconds; break;
    case WaitKind::Realtime: r.until = time_.RealTime() + seconds; break;
    case WaitKind::EndOfFrame:
      // Awaited from an end-of-frame resume: the next frame's end.
      if (inEndOfFrame_) r.waitFrame += 1;
      break;
    default: break;
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<RoutineRecord>());
    records_.back()->slot = slot;
  }
  // Records are held by pointer, so r stays valid when the routine itself starts others and
  // records_ grows.
  RoutineRecord& r = *records_[slot];
  liveEnd_ = std::max(liveEnd_, static_cast<size_t>(slot) + 1);
  r.top = std::move(routine);
  r.top.h_.promise().record = &r;
  r.current = r.top.h_;
  r.owner = owner;
  r.wait = WaitKind::None;
  r.predicate = nullptr;
  r.predicateState = nullptr;
  r.live = true;
  r.stopped = false;
  r.scheduler = this;
  ++liveCount_;
  if (owner) ++owner->runningRoutines_;
  // Taken before Resume: a routine that finishes without waiting is released there, and the new
  // generation makes this handle stale.
  const RoutineHandle handle{slot, r.generation};
  Resume(r);
  return handle;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
  r.wait = WaitKind::None;
  r.running = true;
  // Copied because the awaiters overwrite r.current while the coroutine runs.
  std::coroutine_handle<> h = r.current;
  h.resume();
  r.running = false;
  if (r.stopped || r.top.Done() || !r.current) Release(r);
}

// The live check makes a second call harmless, such as one from a destructor that stops its own
// routine.
void RoutineScheduler::Release(RoutineRecord& r) {
  if (!r.live) return;
  r.live = false;
  r.stopped = true;
  --liveCount_;
  while (liveEnd_ > 0 && !records_[liveEnd_ - 1]->live) --liveEnd_;
  if (r.owner) --r.owner->runningRoutines_;
  r.owner = nullptr;
  ++r.generation;
  // Generation 0 marks a null handle, so the counter skips it when it wraps.
  if (r.generation == 0) r.generation = 1;
  r.current = {};
  // Destroying the frames runs their locals' destructors; they may start or
  // stop routines, which is why the record is already marked free.
  Routine dying = std::move(r.top);
  dying = Routine{};
  // The slot is offered again only after the frames are gone, so a routine started by one of their
  // destructors cannot land in this record.
  free_.push_back(r.slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle || handle.slot >= records_.size()) return;
  RoutineRecord& r = *records_[handle.slot];
  if (!r.live || r.generation != handle.generation) return;
  // A coroutine may be destroyed only while suspended, so a running one is just flagged and Resume
  // releases it.
  r.stopped = true;
  if (!r.running) Release(r);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->runningRoutines_ == 0) return;
  for (size_t i = 0; i < liveEnd_; ++i) {
    RoutineRecord& r = *records_[i];
    if (!r.live || r.owner != owner) continue;
    r.stopped = true;
    if (!r.running) Release(r);
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& rec : records_) {
    if (rec->live) {
      rec->stopped = true;
      if (!rec->running) Release(*rec);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.slot >= records_.size()) return false;
  const RoutineRecord& r = *records_[handle.slot];
  // A routine that has stopped itself reads as not running even while it still executes.
  return r.live && !r.stopped && r.generation == handle.generation;
}

bool RoutineScheduler::Ready(const RoutineRecord& r, int64_t frame) const {
  // A wait begun in frame 10 is first considered in frame 11, even WaitForSeconds with 0. This
  // also keeps a routine started during this phase from resuming twice in it.
  if (r.waitFrame >= frame) return false;
  switch (r.wait) {
    case WaitKind::Seconds: return time_.GameTime() >= r.until;
    case WaitKind::Realtime: return time_.RealTime() >= r.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return r.predicate(r.predicateState);
    // EndOfFrame waits land here; RunEndOfFramePhase picks them up.
    default: return false;
  }
}

void RoutineScheduler::RunTimedPhase() {
  const int64_t frame = time_.FrameCount();
  // Index loop: routines started from a resume may grow the table. Past the
  // last live record there is nothing to run: the table keeps its reserve.
  for (size_t i = 0; i < liveEnd_; ++i) {
    RoutineRecord& r = *records_[i];
    if (!r.live || r.stopped || r.running) continue;
    if (Ready(r, frame)) Resume(r);
  }
}

void RoutineScheduler::RunEndOfFramePhase() {
  const int64_t frame = time_.FrameCount();
  // SetWait reads this flag to push a repeated EndOfFrame wait to the next frame; without it the
  // wait would already count as due.
  inEndOfFrame_ = true;
  for (size_t i = 0; i < liveEnd_; ++i) {
    RoutineRecord& r = *records_[i];
    if (!r.live || r.stopped || r.running) continue;
    if (r.wait == WaitKind::EndOfFrame && r.waitFrame <= frame) Resume(r);
  }
  inEndOfFrame_ = false;
}

}  // namespace engine
