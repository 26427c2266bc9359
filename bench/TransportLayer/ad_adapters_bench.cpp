// A frame of the mediation adapter over the desktop SDK with every request
// routine waiting on its back-off, beside the same scene without them.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "packages/sdk/DesktopMediationAdSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

void AdaptersWaitingFrame(benchmark::State& state) {
  const bool adapters = state.range(0) != 0;
  engine::Scene scene(1);
  auto& host = scene.CreateObject("host").AddComponent<tl::RoutineRunner>();
  packages::sdk::DesktopMediationAdSdk sdk(nullptr, [&scene] { return scene.GetTime().RealTime(); }, 1);
  tl::Production::MoPubAdManager moPub(sdk);
  if (adapters) {
    moPub.Initialize(&host, "int-1", true);
    moPub.SetStatus(true);
    moPub.SetupInterstitial({"int-1", "int-2"});
    moPub.SetupRewardedVideo({"rew-1", "rew-2"});
    moPub.SetInterstitialParameters({100000});
    moPub.SetRewardedVideoParameters({100000});
    for (const char* u : {"int-1", "int-2"}) moPub.RequestInterstitialAd(u);
    for (const char* u : {"rew-1", "rew-2"}) moPub.RequestRewardedVideo(u);
  }
  for (int i = 0; i < 10; ++i) {
    sdk.Pump();
    scene.Step(1.0f / 60.0f);
  }
  bench::AllocScope allocs;
  int64_t n = 0;
  for (auto _ : state) {
    sdk.Pump();
    scene.Step(1.0f / 60.0f);
    ++n;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(n);
}
BENCHMARK(AdaptersWaitingFrame)->Arg(0)->Arg(1)->ArgName("adapters")->Unit(benchmark::kNanosecond);

}  // namespace
