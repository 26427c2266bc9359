// Plays the arena simulation (ArenaSim.h) with each steering mode over the
// same seeds and reports per snake-minute: pellets eaten, wall crashes,
// deaths in the danger band, reversals on the spot. Each run is one
// iteration; the figures are what the benchmark is for, not its time.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ArenaSim.h"

namespace {

void BM_ArenaPlay(benchmark::State& state) {
  const bool fourWay = state.range(0) != 0;
  const float frequency = static_cast<float>(state.range(1));
  const float threshold = static_cast<float>(state.range(2)) / 100.0f;
  sim::ArenaResult total;
  for (auto _ : state) {
    total = {};
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      sim::ArenaConfig config;
      config.mode = fourWay ? packages::SteeringMode::FourWay : packages::SteeringMode::Interpolated;
      config.updateFrequency = frequency;
      config.dangerThreshold = threshold;
      config.seed = seed;
      config.minutes = 5.0f;
      const sim::ArenaResult r = sim::RunArena(config);
      total.pellets += r.pellets;
      total.wallCrashes += r.wallCrashes;
      total.edgeDeaths += r.edgeDeaths;
      total.reversals += r.reversals;
      total.minutes += r.minutes;
    }
  }
  state.SetLabel(fourWay ? "four-way" : "interpolated");
  state.counters["pellets/min"] = total.pellets / total.minutes;
  state.counters["crashes/min"] = total.wallCrashes / total.minutes;
  state.counters["edge/min"] = total.edgeDeaths / total.minutes;
  state.counters["pellets/crash"] = total.pellets / std::max(1.0f, static_cast<float>(total.wallCrashes + total.edgeDeaths));
  state.counters["reversals"] = total.reversals;
}
BENCHMARK(BM_ArenaPlay)
    ->ArgNames({"fourway", "evals_per_s", "threshold_pct"})
    ->ArgsProduct({{0, 1}, {3, 10}, {50, 70, 80}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
