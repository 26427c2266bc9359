#pragma once
// Wall-clock time. The game asks the clock for "now" (UTC and local); tests
// swap in a ManualClock and move it by hand.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint UtcNow() const = 0;
  // Offset of local time from UTC at the given instant, in seconds.
  virtual int64_t UtcOffsetSeconds(TimePoint at) const = 0;

  TimePoint LocalNow() const {
    const TimePoint now = UtcNow();
    return now + std::chrono::seconds(UtcOffsetSeconds(now));
  }
  int64_t UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
  }
};

class SystemClock final : public Clock {
 public:
  TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
  int64_t UtcOffsetSeconds(TimePoint at) const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimePoint start = TimePoint{std::chrono::seconds(1767225600)},  // 2026-01-01
                       int64_t utcOffsetSeconds = 0)
      : now_(start), offset_(utcOffsetSeconds) {}
  TimePoint UtcNow() const override { return now_; }
  int64_t UtcOffsetSeconds(TimePoint) const override { return offset_; }
  void Set(TimePoint t) { now_ = t; }
  void Advance(std::chrono::system_clock::duration d) { now_ += d; }
  void SetUtcOffsetSeconds(int64_t s) { offset_ = s; }

 private:
  TimePoint now_;
  int64_t offset_;
};

}  // namespace engine
