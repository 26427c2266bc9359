#pragma once
// Timed routines: C++20 coroutines resumed by the scene between frames.
//
//   engine::Routine Blink(Sprite& s) {
//     for (;;) { s.visible = !s.visible; co_await engine::WaitForSeconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink(sprite));
//
// A routine runs synchronously up to its first wait when started. Every wait
// resumes at the earliest in the next frame's routine phase, except EndOfFrame,
// which resumes at the end of the current frame (or of the next one when it is
// awaited during the end-of-frame phase). `co_await` of another Routine runs it
// nested in the same chain: stopping the outer routine destroys the inner one.
// A routine belongs to a component and ends when that component's object is
// deactivated or destroyed; a stopped routine never resumes.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineRecord;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // Frames come from a recycling pool, so routines started in steady state
    // (deaths, drops, respawns) do not touch the heap once warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineRecord* record = nullptr;   // the chain this frame runs in
    std::coroutine_handle<> parent;    // set when awaited by another routine
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // Sizes the frame pool so that, for every pooled frame size up to 1 KiB,
  // perSize frames of it can be live before the heap is touched again. A
  // size's frames are made together, in one allocation, when a frame of that
  // size is first made (sizes already in use are topped up at once), so sizes
  // no routine uses cost no memory. Tops up only.
  static void ReserveFrames(std::size_t perSize);

  // Awaiting a routine runs it as a nested step of the awaiting routine.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Names a started routine. A default handle names nothing; a handle of a
// routine that ended reads as not running.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

// Internal: one running chain of nested routines.
struct RoutineRecord {
  Routine top;                       // owns the outermost frame (and so every nested one)
  std::coroutine_handle<> current;   // innermost suspended frame
  Component* owner = nullptr;
  uint32_t generation = 1;
  uint32_t slot = 0;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;             // frame in which the wait began (or the target frame for EndOfFrame)
  double until = 0.0;                // target time for Seconds / Realtime
  bool (*predicate)(void*) = nullptr;
  void* predicateState = nullptr;
  bool live = false;
  bool running = false;
  bool stopped = false;
  RoutineScheduler* scheduler = nullptr;
};

// --- Waits ------------------------------------------------------------------

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds);
void SetWaitUntil(Routine::Handle h, bool (*pred)(void*), void* state);
}  // namespace detail

// Waits `seconds` of game time (stops under time scale 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Realtime, seconds); }
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase (after Update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

// Resumes after LateUpdate and rendering of the current frame.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0.0); }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) in which the
// predicate holds. The predicate lives in the routine's frame: no allocation.
template <class Pred>
struct WaitUntil {
  Pred predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h, &Thunk, this); }
  void await_resume() const noexcept {}
  static bool Thunk(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
};
template <class Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

// Resumes when the predicate stops holding.
template <class Pred>
struct WaitWhile {
  Pred predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h, &Thunk, this); }
  void await_resume() const noexcept {}
  static bool Thunk(void* self) { return !static_cast<WaitWhile*>(self)->predicate(); }
};
template <class Pred>
WaitWhile(Pred) -> WaitWhile<Pred>;

}  // namespace engine
