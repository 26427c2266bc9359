// The mediation adapter over the desktop SDK and the shared ad player, on a
// fixed-delta scene: a rewarded ad loads through the request routine, plays
// in the overlay and pays only when watched to the end.
#include <gtest/gtest.h>

#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/DesktopMediationAdSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

TEST(DesktopMediationRun, ARewardedAdLoadsPlaysInTheOverlayAndPaysOnlyWhenWatched) {
  constexpr float dt = 1.0f / 30.0f;
  engine::Scene scene(1);
  engine::Input input;
  auto& canvas = engine::ui::CreateCanvas(scene, "Ads");
  auto& player = canvas.Object().AddComponent<packages::sdk::AdPlayer>(4);
  player.input = &input;
  auto& host = scene.CreateObject("host").AddComponent<tl::RoutineRunner>();
  packages::sdk::DesktopMediationAdSdk sdk(&player, [&scene] { return scene.GetTime().RealTime(); }, 3);
  sdk.rewarded.rewardSeconds = 2;
  tl::Production::MoPubAdManager moPub(sdk);
  moPub.Initialize(&host, "rew-1", true);
  moPub.SetStatus(true);
  moPub.SetupRewardedVideo({"rew-1"});
  moPub.SetRewardedVideoParameters({1, 15, 30});
  std::vector<tl::AdResult> results;
  moPub.OnRewardedVideoShowEvent.AddListener(
      [&](const std::string&, const std::string&, tl::AdResult r) { results.push_back(r); });
  auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) {
      sdk.Pump();
      input.BeginFrame();
      scene.Step(dt);
    }
  };
  for (const bool watch : {true, false}) {
    moPub.RequestRewardedVideo("rew-1");
    seconds(3.5);  // 1 s back-off step, then at most 2 s to load
    ASSERT_TRUE(moPub.HasRewardedVideo("rew-1"));
    moPub.ShowRewardedVideo("rew-1", "Revive");
    ASSERT_TRUE(player.IsShowing());
    seconds(watch ? 2.2 : 0.5);
    player.Close();
    seconds(0.2);
    EXPECT_FALSE(player.IsShowing());
  }
  EXPECT_EQ(results, (std::vector<tl::AdResult>{tl::AdResult::REWARD, tl::AdResult::CLOSE}));
}

}  // namespace
