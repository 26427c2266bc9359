// The skins screen: reading the catalogue file; the frame that opens the
// screen against a steady frame of it (both with the UI drawn into a draw
// list); and a steady frame with the watch-ads countdown running, whose
// label changes once a second, with its heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "UiBenchScene.h"
#include "TransportLayer/Ads/Development/AdManager.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "match/MatchScene.h"
#include "progression/SkinCatalogue.h"
#include "progression/SkinCollection.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/SkinSelector.h"
#include "screens/SkinsScreen.h"
#include "screens/UIScreenController.h"

namespace {

const std::string kCatalogue = VORPLE_SOURCE_DIR "/assets/scene/skins.json";

struct SkinsScene : bench::UiBenchScene {
  SkinsScene()
      : UiBenchScene([](UiBenchScene& s) {
          s.app.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        }) {
    for (int i = 0; i < 10; ++i) Frame();
    Ui().OpenSkins();  // the first opening wakes every part of the screen
    for (int i = 0; i < 10; ++i) Frame();
  }
};

void CatalogueLoad(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vorple::LoadSkinCatalogueFile(kCatalogue));
}
BENCHMARK(CatalogueLoad)->Unit(benchmark::kMicrosecond);

void SkinsScreenSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  SkinsScene s;
  for (auto _ : state) s.Frame();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(SkinsScreenSteadyFrame)->Unit(benchmark::kMicrosecond);

// The frame in which the screen opens (from the menu), drawing included.
void SkinsScreenOpeningFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  SkinsScene s;
  for (auto _ : state) {
    state.PauseTiming();
    s.Ui().OpenMenu();
    s.Frame();
    state.ResumeTiming();
    s.Ui().OpenSkins();
    s.Frame();
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(SkinsScreenOpeningFrame)->Unit(benchmark::kMicrosecond);

void SkinsScreenCountdownFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  SkinsScene s;
  using Quillmoor::TransportLayer::AdResult;
  using Quillmoor::TransportLayer::TL_AdUtility;
  namespace tl = Quillmoor::TransportLayer;
  // A facade with a rewarded ad always ready; the result is handed in below.
  tl::Development::AdManager ads;
  tl::TransportLayer::AdManager = &ads;
  tl::TransportLayer::MoPubAdManagerConfig.RewardedAdUnits = {{"rewarded", "unit"}};
  vorple::SkinCollection& c = *vorple::SkinCollection::Instance();
  c.OpenSkinPage(vorple::SkinPageType::Regular);
  c.GetSkinItem(27)->button->onClick.Invoke();  // a watch-ads skin
  vorple::SkinsScreen& screen = *s.Ui().skinsScreen;
  screen.selector->watchAdButton->onClick.Invoke();
  screen.rewardedSkinPopup->WatchAdButton->onClick.Invoke();
  TL_AdUtility::OnRewardedAdWatched.Invoke("unit", "RewardedSkin", AdResult::REWARD);
  for (int i = 0; i < 120; ++i) s.Frame();
  const std::string before = screen.rewardedSkinPopup->Countdown->text;
  bench::AllocScope allocs;
  bench::AllocTraceScope trace;
  int64_t frames = 0;
  for (auto _ : state) {
    s.Frame();
    ++frames;
  }
  bench::SetAllocTrace(false);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(frames);
  state.counters["label_changed"] = screen.rewardedSkinPopup->Countdown->text != before ? 1 : 0;
  tl::TransportLayer::Uninstall();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(SkinsScreenCountdownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
