// One full frame of the match scene: the default scene (the player standing
// still, the AI snakes roaming and dying, pellets eaten, dropped and
// restocked) and a scene with ten times the snakes and pellets. Reports the
// heap allocations per steady-state frame beside the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "screens/UIScreenController.h"

namespace {

using vorple::MatchScene;
using vorple::MatchSceneConfig;

constexpr float kDelta = 1.0f / 60.0f;
// Forty seconds in: every AI snake has been born, the field is stocked, and
// deaths, drops and respawns have run long enough that every reusable
// buffer has reached its working size.
constexpr int kWarmupFrames = 2400;

MatchSceneConfig Config(int scale) {
  MatchSceneConfig config;
  std::string error;
  if (!vorple::LoadMatchConfig(VORPLE_SOURCE_DIR "/assets", config, error)) {
    engine::Log::Error("{}", error);
    std::abort();
  }
  config.settings.aiCharacterCount *= scale;
  config.settings.initialCollectibleCount *= scale;
  config.settings.minimumCollectibleCountInArea *= scale;
  // The player's snake is played by the bot, so the frame includes a moving
  // player (its visibility pass, pellets eaten, deaths and restarts).
  config.bot = true;
  return config;
}

// One warmed-up scene per size, built on first use and kept for every run
// the benchmark library makes, so each run measures the same steady match.
struct WarmMatch {
  explicit WarmMatch(int scale) : provide(&prefs) {
    scene = std::make_unique<engine::Scene>(42);
    match = std::make_unique<MatchScene>(*scene, Config(scale));
    // The scene's match loop starts the match on the first frame.
    for (int i = 0; i < kWarmupFrames; ++i) scene->Step(kDelta);
  }
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<MatchScene> match;
};

// One warm match at a time: a second would double the memory the runs see.
WarmMatch& Warm(int scale) {
  static std::unique_ptr<WarmMatch> current;
  static int currentScale = 0;
  if (!current || currentScale != scale) {
    current.reset();
    current = std::make_unique<WarmMatch>(scale);
    currentScale = scale;
  }
  return *current;
}

// The measured frames step through here, so that callgrind can count them
// alone (--collect-atstart=no --toggle-collect='*MeasuredStep*'), without
// the warm-up or the frames between matches; see match_callgrind.sh.
[[gnu::noinline]] void MeasuredStep(engine::Scene& scene) { scene.Step(kDelta); }

// The frames from the player's death to its next snake: the death screen,
// the menu and whatever the match loop walks through, as a player with
// nobody at the keys would. Not a match frame, so not measured; the loop
// gives up after a simulated hour rather than spin forever.
int64_t StepToNextMatch(engine::Scene& scene, const vorple::Character& player) {
  constexpr int64_t kGiveUp = 60 * 60 * 60;
  int64_t frames = 0;
  while (!player.Alive() && frames < kGiveUp) {
    scene.Step(kDelta);
    ++frames;
  }
  return frames;
}

// A frame of a match: the player's snake alive as the frame begins. The
// match loop (the same one a headless run uses) walks the screens between
// matches; those frames are stepped outside the timing and the count.
void MatchFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  WarmMatch& warm = Warm(static_cast<int>(state.range(0)));
  engine::Scene& scene = *warm.scene;
  vorple::GameManager* gm = vorple::GameManager::Instance();
  const vorple::Character& player = *gm->Player();
  const vorple::MatchFigures before = gm->figures;
  int64_t between = StepToNextMatch(scene, player);
  bench::AllocScope allocs;
  uint64_t betweenAllocs = 0;
  int64_t frames = 0;
  bench::AllocTraceScope trace;
  for (auto _ : state) {
    MeasuredStep(scene);
    ++frames;
    if (!player.Alive()) {
      state.PauseTiming();
      bench::SetAllocTrace(false);
      const uint64_t at = bench::AllocationCount();
      between += StepToNextMatch(scene, player);
      betweenAllocs += bench::AllocationCount() - at;
      bench::SetAllocTrace(true);
      state.ResumeTiming();
    }
  }
  bench::SetAllocTrace(false);
  const vorple::MatchFigures& after = gm->figures;
  int64_t deaths = 0;
  for (size_t i = 0; i < after.aiDeaths.size(); ++i) deaths += after.aiDeaths[i] - before.aiDeaths[i];
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs.Count() - betweenAllocs) / static_cast<double>(frames);
  state.counters["ai_deaths"] = static_cast<double>(deaths);
  state.counters["ai_spawns"] = static_cast<double>(after.aiSpawns - before.aiSpawns);
  state.counters["pellets_eaten"] = static_cast<double>(after.pelletsEaten - before.pelletsEaten);
  state.counters["player_spawns"] = static_cast<double>(after.playerSpawns - before.playerSpawns);
  state.counters["frames_between_matches"] = static_cast<double>(between);
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(MatchFrame)->Arg(1)->Arg(10)->ArgName("scale")->Unit(benchmark::kMicrosecond);
// The same frames, a fixed number of them: what match_callgrind.sh counts, so
// that its figure does not move with how many runs the timing asked for.
BENCHMARK(MatchFrame)->Name("MatchFrameCounted")->Arg(1)->Arg(10)->ArgName("scale")->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// A real bot match of 36,000 frames (ten minutes) from a fresh scene, with
// deaths, drops and respawns, the heap allocations of frames 3,601 to 36,000
// counted: the first minute may still grow buffers to their working size.
// Two kinds of frame may allocate, as events rather than frame costs: one
// that writes a preferences key for the first time (a skin unlocked), and
// one that opens a screen for the first time in the scene's life, and the
// frame after (its components' creation and first-frame steps). The rest,
// the steady frames, are counted apart and must be 0.
void HeadlessMatchAllocations(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  constexpr int kWarm = 3600, kFrames = 36000;
  for (auto _ : state) {
    engine::MemoryPrefs prefs;
    engine::ScopedService<engine::Prefs> provide(&prefs);
    auto scene = std::make_unique<engine::Scene>(7);
    auto match = std::make_unique<MatchScene>(*scene, Config(static_cast<int>(state.range(0))));
    const vorple::UIScreenController* ui = match->Parts().screens;
    // Screens seen so far; room for every screen, so noting one allocates nothing.
    std::vector<const engine::SceneObject*> shown;
    shown.reserve(64);
    const auto firstShown = [&] {
      const engine::SceneObject* now = ui->OpenedScreen();
      if (std::find(shown.begin(), shown.end(), now) != shown.end()) return false;
      shown.push_back(now);
      return true;
    };
    for (int i = 0; i < kWarm; ++i) {
      scene->Step(kDelta);
      firstShown();
    }
    vorple::GameManager* gm = vorple::GameManager::Instance();
    const vorple::MatchFigures before = gm->figures;
    uint64_t allocs = 0, keyFrames = 0, keyAllocs = 0, screenFrames = 0, screenAllocs = 0;
    {
      bench::AllocTraceScope trace;  // first, as turning it on may allocate
      bool openedLast = false;
      for (int i = kWarm; i < kFrames; ++i) {
        const size_t keys = prefs.KeyCount();
        const uint64_t at = bench::AllocationCount();
        scene->Step(kDelta);
        const uint64_t made = bench::AllocationCount() - at;
        allocs += made;
        // A screen's components take their creation steps as it opens and
        // their first-frame steps in the frame after.
        const bool opened = firstShown(), creating = opened || openedLast;
        openedLast = opened;
        if (prefs.KeyCount() != keys) ++keyFrames, keyAllocs += made;
        else if (creating) ++screenFrames, screenAllocs += made;
      }
    }
    const vorple::MatchFigures& after = gm->figures;
    int64_t deaths = 0;
    for (size_t i = 0; i < after.aiDeaths.size(); ++i) deaths += after.aiDeaths[i] - before.aiDeaths[i];
    state.counters["allocs"] = static_cast<double>(allocs);
    state.counters["allocs_first_key"] = static_cast<double>(keyAllocs);
    state.counters["first_key_frames"] = static_cast<double>(keyFrames);
    state.counters["allocs_first_screen"] = static_cast<double>(screenAllocs);
    state.counters["first_screen_frames"] = static_cast<double>(screenFrames);
    state.counters["allocs_steady"] = static_cast<double>(allocs - keyAllocs - screenAllocs);
    state.counters["ai_deaths"] = static_cast<double>(deaths);
    state.counters["player_spawns"] = static_cast<double>(after.playerSpawns - before.playerSpawns);
    match.reset();
    scene.reset();
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(HeadlessMatchAllocations)->Arg(1)->Arg(10)->ArgName("scale")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
