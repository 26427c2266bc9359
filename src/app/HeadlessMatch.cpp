/*
 * Runs a match without a window and prints its figures to stdout. Config and dump file are checked
 * first, then the scene, match and reports are built and the frame driver steps them, calling back
 * after each frame to feed the reports and write dump lines. The locals are destroyed in reverse
 * order, so those that refer to the scene are declared after it. Figures are printed only once the
 * dump has closed without error.
 */
#include "app/HeadlessMatch.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "app/AdTally.h"
#include "app/PlatformServices.h"
#include "app/ServiceLayer.h"
#include "app/StateDump.h"
#include "arena/AIReport.h"
#include "arena/CollectiblePool.h"
#include "arena/FirstMatchReport.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "match/GameManager.h"
#include "match/MatchLoop.h"
#include "match/MatchScene.h"
#include "progression/DataManager.h"

namespace vorple::app {

// Sixty steps make one simulated second, so the default 600 frames cover ten.
constexpr float kHeadlessDelta = 1.0f / 60.0f;

int RunHeadlessMatch(const HeadlessOptions& options) {
  MatchSceneConfig config;
  std::string error;
  if (!LoadMatchConfig(options.assetsDir, config, error)) {
    fmt::print(stderr, "vorple: {}\n", error);
    return 2;
  }
  std::ofstream dump;
  if (!options.dumpState.empty()) {
    // Opened before anything is built, so an unwritable path fails at once instead of after a long
    // run.
    dump.open(options.dumpState, std::ios::trunc);
    if (!dump) {
      fmt::print(stderr, "vorple: {}: cannot be written\n", options.dumpState);
      return 2;
    }
  }

  // A headless run keeps its records in memory: it must not touch the
  // player's save data.
  engine::MemoryPrefs prefs;
  // Declared ahead of the scene, so the store is still provided while the scene is being
  // destroyed.
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);

  config.bot = options.bot;
  config.newcomer = options.newcomer;
  config.takeOffers = options.takeOffers;
  // The AI report steers and restarts the player by its own rule.
  config.autoStart = !options.aiReport;
  engine::Scene scene(options.seed);
  if (ServiceLayer* services = ServiceLayer::Current()) services->AddTo(scene, false);
  MatchScene match(scene, config);
  const AdTally ads;
  StateDump state(scene);
  AIReport report(scene, options.playerStill ? PlayerRule::Still : PlayerRule::Patrol);
  FirstMatchReport matches(scene);
  engine::Application* app = engine::Locator<engine::Application>::Get();
  if (app) app->AttachScene(&scene);
  engine::FrameDriver driver(scene);
  AddServicePolls(driver);
  // A line the stream refused ends the run: a dump with a hole in it would
  // read as a match that went otherwise.
  bool dumpFailed = false;
  const int64_t frames = driver.Run(options.frames, kHeadlessDelta, [&](int64_t frame) {
    if (options.aiReport) {
      // With the AI report on, autoStart is off, so the first match has to be started here.
      if (frame == 1)
        if (GameManager* gm = GameManager::Instance()) gm->StartGame(-1);
      report.AfterFrame();
    }
    matches.AfterFrame();
    // The test for a positive interval comes first, so zero turns the dump off and never reaches
    // the modulo. An interval of 60 writes at frames 60, 120, 180 and so on.
    if (dump.is_open() && options.dumpEvery > 0 && frame % options.dumpEvery == 0) {
      dump << state.Line() << '\n';
      dumpFailed = !dump;
    }
    return !dumpFailed;
  });
  // Closing flushes what is still buffered, so a write error that no single line revealed shows up
  // here. An earlier failure is kept.
  if (dump.is_open()) {
    dump.close();
    dumpFailed = dumpFailed || dump.fail();
  }

  // The scene is a local, so the application must let go of it before any of the returns below.
  if (app) app->AttachScene(nullptr);
  if (dumpFailed) {
    fmt::print(stderr, "vorple: {}: cannot be written\n", options.dumpState);
    return 2;
  }
  const GameManager* gm = GameManager::Instance();
  const CollectiblePool* pool = CollectiblePool::Instance();
  // Without a director the default figures stand in, so the lines below still print.
  const MatchFigures f = gm ? gm->figures : MatchFigures{};
  fmt::print("frames={} seed={} game_time={:.3f}\n", frames, options.seed, scene.GetTime().GameTime());
  int64_t deaths = 0;
  for (int64_t d : f.aiDeaths) deaths += d;
  fmt::print("ai_spawns={} ai_deaths={}", f.aiSpawns, deaths);
  // The array index is cast to the cause, so the array's order must match the DeathCause enum.
  for (size_t i = 0; i < f.aiDeaths.size(); ++i)
    fmt::print(" ai_deaths_{}={}", ToString(static_cast<DeathCause>(i)), f.aiDeaths[i]);
  fmt::print("\nplayer_spawns={} player_deaths={}", f.playerSpawns, f.playerDeaths);
  for (size_t i = 0; i < f.playerDeathsBy.size(); ++i)
    fmt::print(" player_deaths_{}={}", ToString(static_cast<DeathCause>(i)), f.playerDeathsBy[i]);
  fmt::print(" player_deaths_by_paused_snakes={}\n", f.playerDeathsByPausedSnakes);
  const PlayerFigures& p = match.Loop().Figures();
  fmt::print("player_matches={} player_turns={} player_distance={:.1f} player_best_score={} player_best_length={} "
             "player_kills={}\n",
             p.matches, p.turns, p.distance, p.bestScore, p.bestLength, p.kills);
  if (pool) {
    // An empty check means the stock adds up; otherwise its text is printed in place of "ok".
    const std::string check = pool->CheckStock();
    fmt::print("pellets_placed={} pellets_eaten={} pellets_idle={} pellets_in_area={} pellets_outside={} "
               "pellet_stock={}\n",
               pool->PlacedTotal(), f.pelletsEaten, pool->IdleCount(), pool->InAreaCount(), pool->OutsideAreaCount(),
               check.empty() ? "ok" : check);
  }
  fmt::print("{}", matches.Summary());
  fmt::print("{}", ads.Line());
  fmt::print("revives={}\n", DataManager::TotalReviveCount());
  if (options.aiReport) fmt::print("{}", report.Summary());
  return 0;
}

}  // namespace vorple::app
