// The game services and sharing on the desktop: an idle frame of the local
// game services' pump with the adapters signed in (nothing due), with its
// allocations; one score report to a full board (one temp-file write and
// rename, then its completion); and the leaderboard view opening over the
// menu with that frame's UI drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "TransportLayer/Services/Production/ShareMediaManager.h"
#include "TransportLayer/Services/Production/SocialPlatformManager.h"
#include "UiBenchScene.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "packages/sdk/LocalGameServices.h"
#include "packages/sdk/ShareFolder.h"
#include "screens/LeaderboardPanel.h"
#include "screens/SocialPlatformUtilities.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// A data folder of the benchmark's own, removed at the end.
struct BenchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vorple-bench-games-" + std::to_string(::getpid()));
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void GameServicesIdleFrame(benchmark::State& state) {
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  BenchFolder folder;
  double now = 0;
  packages::sdk::LocalGameServices games(folder.path, [&now] { return now; });
  packages::sdk::ShareFolder share(folder.path);
  tl::Production::SocialPlatformManager manager(games);
  tl::Production::ShareMediaManager sharing(&share);
  manager.Initialize(false);
  manager.Authenticate({});
  games.Pump();
  bench::AllocScope allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    now += 1.0 / 60.0;
    games.Pump();
    benchmark::DoNotOptimize(manager.IsAuthenticated());
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
}
BENCHMARK(GameServicesIdleFrame)->Unit(benchmark::kNanosecond);

void ScoreReportToAFullBoard(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  BenchFolder folder;
  packages::sdk::LocalGameServices games(folder.path);
  tl::Production::SocialPlatformManager manager(games);
  manager.Authenticate({});
  games.Pump();
  for (int s = 0; s < 10; ++s) games.KeepScore(s, "longest");
  int64_t score = 100;
  for (auto _ : state) {
    manager.ReportScore(++score, "longest");  // always a new best: always written
    games.Pump();
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(ScoreReportToAFullBoard)->Unit(benchmark::kMillisecond);

void LeaderboardViewOpens(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BenchFolder folder;
  packages::sdk::LocalGameServices games(folder.path);
  engine::ScopedService<packages::sdk::LocalGameServices> provideGames(&games);
  bench::UiBenchScene s;
  for (const std::string* board : {&vorple::SocialPlatformUtilities::leaderboardLongestVorple,
                                   &vorple::SocialPlatformUtilities::leaderboardSurvivalTime,
                                   &vorple::SocialPlatformUtilities::leaderboardKills})
    for (int i = 0; i < 10; ++i) games.KeepScore(100 + i, *board);
  s.Frame();
  s.Ui().OpenMenu();
  s.Frame();
  vorple::LeaderboardPanel& panel = *s.match->Parts().screensLeaderboard;
  for (auto _ : state) {
    games.ShowLeaderboardView();
    s.Frame();  // the first frame with the view up, drawn
    state.PauseTiming();
    panel.Hide();
    s.Frame();
    state.ResumeTiming();
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(LeaderboardViewOpens)->Unit(benchmark::kMillisecond);

}  // namespace
