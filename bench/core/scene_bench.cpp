// Steady-state cost of the frame loop itself: component updates and routine
// resumes, with the heap allocations each frame makes (should be none).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Scene.h"

namespace {

// DoNotOptimize makes the new count observable, so the compiler has to keep the increment and the
// call has a body to run.
struct NoOp : engine::Component {
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// An empty component, there because routines are started on one.
struct Host : engine::Component {};

// The coroutine keeps the reference, not a copy, so the caller's int must live for as long as the
// routine can be resumed.
engine::Routine EveryFrame(int& counter) {
  for (;;) {
    co_await engine::NextFrame{};
    ++counter;
  }
}

// 1e9 seconds is about 31 years of scene time, so no wait comes due during a run.
engine::Routine Sleeping() {
  for (;;) co_await engine::WaitForSeconds{1e9f};
}

// Steps a few frames before counting. Benches that start long-lived routines call it again
// afterwards, so the routines' first frames are left out too.
void Warm(engine::Scene& scene) {
  for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60.0f);
}

void ReportAllocations(benchmark::State& state, const bench::AllocScope& scope) {
  // The library divides the total by the iterations: 0 only if no measured frame allocated.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// 5,000 components that override Update with nothing.
void BM_NoOpUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  for (int i = 0; i < n; ++i) scene.CreateObject("c").AddComponent<NoOp>();
  Warm(scene);
  bench::AllocScope allocs;
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  ReportAllocations(state, allocs);
  // Rate plus invert gives measured seconds per update. With n = 5000, 1,000 iterations make
  // 5,000,000 updates; if they take 0.02 s the value is 4e-9, printed as 4n.
  state.counters["ns/update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NoOpUpdates)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 500 routines resumed every frame.
void BM_RoutineResumes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  int counter = 0;
  Warm(scene);
  for (int i = 0; i < n; ++i) host.StartRoutine(EveryFrame(counter));
  Warm(scene);
  bench::AllocScope allocs;
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  ReportAllocations(state, allocs);
  // Each routine awaits once per loop, so a frame makes n resumes. The rest of the frame's cost is
  // spread over them as well.
  state.counters["ns/resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResumes)->Arg(500)->Unit(benchmark::kMicrosecond);

// The scene: 5,000 no-op components and 500 routines waiting on time.
void BM_SteadyScene(benchmark::State& state) {
  engine::Scene scene;
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  for (int i = 0; i < 5000; ++i) scene.CreateObject("c").AddComponent<NoOp>();
  Warm(scene);
  // These routines add their presence to the frame but no resumes, unlike those of the bench
  // above.
  for (int i = 0; i < 500; ++i) host.StartRoutine(Sleeping());
  Warm(scene);
  bench::AllocScope allocs;
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_SteadyScene)->Unit(benchmark::kMicrosecond);

// Short routines started and finished every frame, as deaths and respawns do.
engine::Routine OneShot(int& counter) {
  // Suspends until the end of the step that follows the start, so each call of the frame lambda
  // both starts and finishes its n routines.
  co_await engine::EndOfFrame{};
  ++counter;
}

void BM_RoutineChurn(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  auto& host = scene.CreateObject("host").AddComponent<Host>();
  int counter = 0;
  Warm(scene);
  auto frame = [&] {
    for (int i = 0; i < n; ++i) host.StartRoutine(OneShot(counter));
    scene.Step(1.0f / 60.0f);
  };
  // The second frame starts its routines after the first frame's have finished, so one full round
  // of start, finish and start again is over before the count opens.
  frame();
  frame();
  bench::AllocScope allocs;
  for (auto _ : state) frame();
  ReportAllocations(state, allocs);
}
BENCHMARK(BM_RoutineChurn)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
