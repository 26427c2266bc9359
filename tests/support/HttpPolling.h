#pragma once
// Drives engine::Http the way the frame loop does — Poll, then a short
// frame's pause — for tests, and notes the slowest Poll so a test can show
// that no call stalled the frame.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/services/Http.h"

namespace testing_support {

// Loopback tests must never reach a proxy named in the environment.
inline void BypassProxies() { setenv("no_proxy", "*", 1); }

struct PollStats {
  std::chrono::steady_clock::duration slowestPoll{};
  std::chrono::steady_clock::duration elapsed{};
  bool finished = false;
};

// Polls until `done` holds or `limit` passes; `each` runs after every Poll.
inline PollStats PollUntil(engine::Http& http, const std::function<bool()>& done, std::chrono::milliseconds limit,
                           const std::function<void()>& each = {}) {
  using Clock = std::chrono::steady_clock;
  PollStats stats;
  const auto start = Clock::now();
  while (!(stats.finished = done()) && Clock::now() - start < limit) {
    const auto before = Clock::now();
    http.Poll();
    stats.slowestPoll = std::max(stats.slowestPoll, Clock::now() - before);
    if (each) each();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stats.elapsed = Clock::now() - start;
  return stats;
}

inline PollStats PollUntilDone(engine::Http& http, const engine::HttpTransfer& t,
                               std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  return PollUntil(http, [&] { return t.Done(); }, limit);
}

}  // namespace testing_support
