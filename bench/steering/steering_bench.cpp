// Cost of one steering decision as an AI snake makes it: 20 pellets found
// by the food query and 40 danger objects (tail markers and other heads),
// all within sensing range, with the heap allocations each evaluation makes
// (should be none).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "packages/steering/EvadeBehaviour.h"
#include "packages/steering/FollowBehaviour.h"
#include "packages/steering/SeekBehaviour.h"
#include "packages/steering/SteeringContext.h"

namespace {

using packages::SteeringMode;

struct Agent {
  engine::Scene scene;
  engine::SceneObject& arena = scene.CreateObject("arena");
  engine::SceneObject& snake = scene.CreateObject("snake", &arena);
  packages::SteeringContext& context;
  packages::SeekBehaviour& danger;
  packages::SeekBehaviour& interest;

  Agent(int slots, SteeringMode mode)
      : context(snake.AddComponent<packages::SteeringContext>(slots)),
        danger(snake.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Danger)),
        interest(snake.AddComponent<packages::SeekBehaviour>(packages::SeekObjective::Interest)) {
    auto& follow = snake.AddComponent<packages::FollowBehaviour>();
    auto& evade = snake.AddComponent<packages::EvadeBehaviour>();
    context.mode = mode;
    snake.transform.localPosition = {10, -4};
    danger.outerRadius = 8;
    interest.outerRadius = 10;
    engine::Random random(7);
    // Markers are children of the arena, like the snake, as the AI places them.
    for (int i = 0; i < 40; ++i) {
      auto& marker = scene.CreateObject("marker", &arena);
      marker.transform.localPosition = snake.transform.localPosition + random.InsideUnitCircle() * 7.5f;
      danger.perceivedObjects.Add(&marker);
    }
    interest.perceivedObjects.Resize(20);
    for (int i = 0; i < 20; ++i) {
      auto& pellet = scene.CreateObject("pellet", &arena);
      pellet.transform.localPosition = snake.transform.localPosition + random.InsideUnitCircle() * 9.5f;
      interest.perceivedObjects.Set(static_cast<size_t>(i), &pellet);
    }
    // Both switched on, as in the danger zone with evasion running.
    follow.radius = 5;
    evade.perceivedObjects.Add(danger.perceivedObjects[0]);
    scene.Step(1.0f / 60.0f);
  }
};

void BM_Evaluate(benchmark::State& state) {
  Agent agent(static_cast<int>(state.range(0)), state.range(1) ? SteeringMode::FourWay : SteeringMode::Interpolated);
  agent.context.Evaluate();
  bench::AllocScope allocs;
  for (auto _ : state) {
    agent.context.Evaluate();
    benchmark::DoNotOptimize(agent.context.DecidedDirection());
  }
  state.counters["allocs/eval"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(1) ? "four-way" : "interpolated");
}
BENCHMARK(BM_Evaluate)->ArgNames({"slots", "fourway"})->ArgsProduct({{16, 32}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The frame cost of a context between evaluations: the schedule check only.
void BM_ScheduledFrame(benchmark::State& state) {
  Agent agent(16, SteeringMode::FourWay);
  agent.context.SetUpdateFrequency(static_cast<float>(state.range(0)));
  bench::AllocScope allocs;
  for (auto _ : state) agent.scene.Step(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.counters["evals"] = static_cast<double>(agent.context.EvaluationCount());
}
BENCHMARK(BM_ScheduledFrame)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
