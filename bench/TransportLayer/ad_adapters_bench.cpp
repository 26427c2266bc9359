// A frame of the two ad adapters over their desktop SDKs with every
// mediation request routine waiting on its back-off and every second-network
// placement still loading, beside the same scene without them.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "packages/sdk/DesktopMediationAdSdk.h"
#include "packages/sdk/DesktopSecondNetworkSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// Both arguments build the SDKs and adapters and pump them every frame. Only argument 1 starts
// them, so the gap between the two rows is the cost of the waiting work, not of the objects.
void AdaptersWaitingFrame(benchmark::State& state) {
  const bool adapters = state.range(0) != 0;
  engine::Scene scene(1);
  auto& host = scene.CreateObject("host").AddComponent<tl::RoutineRunner>();
  // Both SDKs read their clock through a reference to the scene, so the scene is declared before
  // them and destroyed after them.
  packages::sdk::DesktopMediationAdSdk sdk(nullptr, [&scene] { return scene.GetTime().RealTime(); }, 1);
  tl::Production::MoPubAdManager moPub(sdk);
  packages::sdk::DesktopSecondNetworkSdk second(nullptr, [&scene] { return scene.GetTime().RealTime(); }, "int-p",
                                                "rew-p", 1);
  second.behaviour.initSeconds = 0;
  // Equal bounds leave the load time no spread, and the large value keeps the placements loading
  // well past the warm-up frames below.
  for (auto* b : {&second.behaviour.interstitial, &second.behaviour.rewarded}) b->loadMin = b->loadMax = 100000;
  tl::Production::UnityAdsManager unity(second);
  if (adapters) {
    unity.Initialize("game-1", "int-p", "rew-p");
    unity.SetStatus(true);
    moPub.Initialize(&host, "int-1", true);
    moPub.SetStatus(true);
    moPub.SetupInterstitial({"int-1", "int-2"});
    moPub.SetupRewardedVideo({"rew-1", "rew-2"});
    // The waits are set before the requests below, so the routines find them in place.
    moPub.SetInterstitialParameters({100000});
    moPub.SetRewardedVideoParameters({100000});
    for (const char* u : {"int-1", "int-2"}) moPub.RequestInterstitialAd(u);
    for (const char* u : {"rew-1", "rew-2"}) moPub.RequestRewardedVideo(u);
  }
  // Start-up allocations fall in these ten frames, before the count opens.
  for (int i = 0; i < 10; ++i) {
    sdk.Pump();
    second.Pump();
    scene.Step(1.0f / 60.0f);
  }
  bench::AllocScope allocs;
  int64_t n = 0;
  for (auto _ : state) {
    sdk.Pump();
    second.Pump();
    benchmark::DoNotOptimize(unity.IsRewardedReady());
    scene.Step(1.0f / 60.0f);
    ++n;
  }
  // For example, 30 allocations over 600 frames give 0.05: a fraction means an occasional
  // allocation, not one per frame.
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(n);
}
BENCHMARK(AdaptersWaitingFrame)->Arg(0)->Arg(1)->ArgName("adapters")->Unit(benchmark::kNanosecond);

}  // namespace
