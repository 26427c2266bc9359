// The HTTP client's cost to a frame: an idle Poll (every frame of a session
// with nothing in flight) and the Polls of four loopback transfers running
// at once, reported as the slowest and the median call.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "engine/services/Http.h"
#include "support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Http_IdlePoll(benchmark::State& state) {
  engine::Http http;
  http.Poll();
  const bench::AllocScope allocs;
  for (auto _ : state) http.Poll();
  state.counters["allocs_per_poll"] = static_cast<double>(allocs.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Http_IdlePoll);

// Four answers at once (1 KiB: an API answer; 64 KiB: an icon), polled as a
// frame loop would (a short pause between Polls stands for the rest of the
// frame).
void BM_Http_FourLoopbackTransfers(benchmark::State& state) {
  setenv("no_proxy", "*", 1);
  const std::string body(static_cast<size_t>(state.range(0)), 'b');
  testing_support::LoopbackServer server(
      [&](const testing_support::RawRequest&) { return testing_support::Respond(200, body); });
  engine::Http http;
  std::vector<double> pollMs;
  for (auto _ : state) {
    std::vector<engine::HttpTransfer> transfers;
    for (int i = 0; i < 4; ++i) transfers.push_back(http.Send(engine::HttpRequest::Get(server.Url("/icon.png"))));
    while (!std::all_of(transfers.begin(), transfers.end(), [](const auto& t) { return t.Done(); })) {
      const auto start = Clock::now();
      http.Poll();
      pollMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (const auto& t : transfers)
      if (!t.Result().Ok() || t.Result().body.size() != body.size()) state.SkipWithError("a transfer failed");
  }
  std::sort(pollMs.begin(), pollMs.end());
  state.counters["worst_poll_ms"] = pollMs.empty() ? 0.0 : pollMs.back();
  state.counters["median_poll_ms"] = pollMs.empty() ? 0.0 : pollMs[pollMs.size() / 2];
  state.counters["polls"] = static_cast<double>(pollMs.size());
}
BENCHMARK(BM_Http_FourLoopbackTransfers)->Arg(1 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
