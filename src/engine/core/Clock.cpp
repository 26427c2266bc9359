/*
 * Asks the C library for the zone offset at that instant, daylight saving included.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

int64_t SystemClock::UtcOffsetSeconds(TimePoint at) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace engine
