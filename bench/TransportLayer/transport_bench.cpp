// The service layer's costs: an analytics call while analytics are off (the
// game makes them whatever the player's consent), one event-log line while
// they are on, an idle frame of the service objects, and a match frame with
// the service layer beside the same frame without it. Heap allocations are
// counted beside the time.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "TransportLayer/Analytics/Development/AnalyticManager.h"
#include "TransportLayer/Analytics/Production/AnalyticManager.h"
#include "TransportLayer/Development/DevelopmentSet.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerAsset.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "TransportLayer/TransportLayerUtilityManager.h"
#include "match/MatchScene.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/MemoryPrefs.h"
#include "match/GameManager.h"
#include "packages/sdk/EventLog.h"
#include "packages/sdk/FakeAnalyticsBackends.h"
#include "screens/AnalyticUtility.h"
#include "screens/UIScreenController.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
constexpr float kDelta = 1.0f / 60.0f;

void LoadShippedSettings() {
  std::string error;
  tl::TransportLayerSettings::Load(VORPLE_SOURCE_DIR "/assets/scene/TransportLayerSettings.json", error);
}

// The game's flat event with analytics off: Production, initialised but not
// enabled (a player who refused), and Development before consent.
void SendEventDisabled(benchmark::State& state) {
  LoadShippedSettings();
  packages::sdk::FakeDesignEventBackend design;
  packages::sdk::FakeParameterEventBackend parameter;
  packages::sdk::FakeAppEventBackend app;
  tl::Production::AnalyticManager production(design, parameter, app);
  tl::Development::AnalyticManager development;
  if (state.range(0) == 0) {
    production.Initialize();
    tl::TransportLayer::AnalyticManager = &production;
  } else {
    tl::TransportLayer::AnalyticManager = &development;
  }
  bench::AllocScope allocs;
  int64_t n = 0;
  for (auto _ : state) {
    vorple::AnalyticUtility::SendEvent("GD_Player_Kill_Tail");
    ++n;
  }
  state.counters["allocs_per_call"] = static_cast<double>(allocs.Count()) / static_cast<double>(n);
  tl::TransportLayer::AnalyticManager = nullptr;
}
BENCHMARK(SendEventDisabled)->Arg(0)->Arg(1)->ArgName("development")->Unit(benchmark::kNanosecond);

// Analytics on with the desktop's event log: one appended JSON line per call.
void SendEventToEventLog(benchmark::State& state) {
  LoadShippedSettings();
  const auto path = std::filesystem::temp_directory_path() / "vorple-bench-events.jsonl";
  std::filesystem::remove(path);
  packages::sdk::EventLog log;
  log.Open(path);
  tl::Development::AnalyticManager analytics;
  analytics.AttachEventLog(&log);
  analytics.Initialize();
  analytics.EnableAnalytics();
  tl::TransportLayer::AnalyticManager = &analytics;
  for (auto _ : state) {
    if (state.range(0) == 0) vorple::AnalyticUtility::SendEvent("GD_Player_Kill_Tail");
    else vorple::AnalyticUtility::LogGD_PlayerEvent("GameResult", "Score", 157.0f);
  }
  state.counters["lines"] = static_cast<double>(log.LinesWritten());
  tl::TransportLayer::AnalyticManager = nullptr;
  std::filesystem::remove(path);
}
BENCHMARK(SendEventToEventLog)->Arg(0)->Arg(1)->ArgName("structured")->Unit(benchmark::kMicrosecond);

// The service objects as a headless run has them.
struct Services {
  explicit Services(engine::Scene& scene) {
    LoadShippedSettings();
    set = tl::Development::MakeDevelopmentSet({.adSeed = 9});
    tl::TransportLayer::Install(set);
    auto asset = tl::LoadTransportLayerAsset(VORPLE_SOURCE_DIR "/assets/scene/TransportLayer.json");
    scene.CreateObject("TransportLayer").AddComponent<tl::TransportLayer>().asset = asset.asset;
    scene.CreateObject("TransportLayerUtilityManager").AddComponent<tl::TransportLayerUtilityManager>();
  }
  ~Services() {
    tl::TransportLayer::Uninstall();
    tl::SessionCounter::Reset();
    tl::TL_AdUtility::Reset();
  }
  tl::ServiceSet set;
};

void IdleServiceFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide(&prefs);
  auto scene = std::make_unique<engine::Scene>(5);
  auto services = std::make_unique<Services>(*scene);
  for (int i = 0; i < 600; ++i) scene->Step(kDelta);  // past the first ad requests
  bench::AllocScope allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    scene->Step(kDelta);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
  scene.reset();
  services.reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(IdleServiceFrame)->Unit(benchmark::kNanosecond);

// A warmed-up match (the bot playing) with or without the service layer.
struct WarmMatch {
  explicit WarmMatch(bool withServices) : provide(&prefs) {
    vorple::MatchSceneConfig config;
    std::string error;
    if (!vorple::LoadMatchConfig(VORPLE_SOURCE_DIR "/assets", config, error)) std::abort();
    config.bot = true;
    scene = std::make_unique<engine::Scene>(42);
    if (withServices) services = std::make_unique<Services>(*scene);
    match = std::make_unique<vorple::MatchScene>(*scene, config);
    for (int i = 0; i < 2400; ++i) scene->Step(kDelta);
  }
  ~WarmMatch() {
    match.reset();
    scene.reset();
    services.reset();
  }
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<Services> services;
  std::unique_ptr<vorple::MatchScene> match;
};

WarmMatch& Warm(bool withServices) {
  static std::unique_ptr<WarmMatch> current;
  static bool currentWith = false;
  if (!current || currentWith != withServices) {
    current.reset();
    current = std::make_unique<WarmMatch>(withServices);
    currentWith = withServices;
  }
  return *current;
}

// The measured frames step through here so that callgrind can count them
// alone (transport_callgrind.sh).
[[gnu::noinline]] void MeasuredServiceStep(engine::Scene& scene) { scene.Step(kDelta); }

void MatchFrameServices(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  WarmMatch& warm = Warm(state.range(0) != 0);
  vorple::GameManager* gm = vorple::GameManager::Instance();
  const vorple::UIScreenController* ui = vorple::UIScreenController::Instance();
  bench::AllocScope allocs;
  int64_t frames = 0;
  for (auto _ : state) {
    MeasuredServiceStep(*warm.scene);
    ++frames;
    if (ui->CurrentScreenType() == vorple::UIScreenType::Dead && !gm->PlayerSpawning()) gm->StartGame(-1);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(MatchFrameServices)->Arg(0)->Arg(1)->ArgName("services")->Unit(benchmark::kMicrosecond);

}  // namespace


