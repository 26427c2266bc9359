// A whole match frame with the AI snakes deciding, on the shipped scene data:
// the player patrols a square round the centre (as in the AI report), so the
// snakes near it sense, decide and move every frame, die, drop their tails
// and respawn (patrol 0: the player stands still in the middle instead, and
// the snakes near it are the only ones deciding). Reports the frame time, the heap allocations per steady-state
// frame (should be none) and the decisions taken per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "arena/AICharacter.h"
#include "arena/AIReport.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Resources.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "packages/steering/SteeringContext.h"

namespace {

using vorple::AIReport;
using vorple::PlayerRule;

constexpr float kFrame = 1.0f / 60.0f;

int64_t Evaluations() {
  int64_t n = 0;
  if (const vorple::GameManager* gm = vorple::GameManager::Instance())
    for (const vorple::AICharacter* ai : gm->AICharacters())
      if (ai->Context) n += ai->Context->EvaluationCount();
  return n;
}

void BM_MatchFrameWithAI(benchmark::State& state) {
  vorple::MatchSceneConfig config;
  std::string error;
  if (!vorple::LoadMatchConfig(engine::Resources::FindAssetsFolder().string(), config, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  engine::Scene scene(static_cast<uint64_t>(state.range(0)));
  vorple::MatchScene match(scene, config);
  AIReport report(scene, state.range(1) ? PlayerRule::Patrol : PlayerRule::Still);
  scene.Step(kFrame);
  vorple::GameManager::Instance()->StartGame(-1);
  for (int i = 0; i < 60 * 60; ++i) {  // a minute in: stock made, snakes spread, pools warm
    scene.Step(kFrame);
    report.AfterFrame();
  }
  const int64_t evaluationsBefore = Evaluations();
  bench::AllocScope allocs;
  for (auto _ : state) {
    scene.Step(kFrame);
    report.AfterFrame();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.counters["decisions/frame"] =
      benchmark::Counter(static_cast<double>(Evaluations() - evaluationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MatchFrameWithAI)
    ->ArgNames({"seed", "patrol"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
