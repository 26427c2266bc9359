// The second network's adapter over its desktop SDK and the shared ad
// player, on a fixed-delta scene: placements load by themselves once the
// SDK has started, each show plays in the overlay, and whoever answers it
// decides the result, which arrives only with a pump.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/DesktopSecondNetworkSdk.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::AdViewer;
using packages::sdk::PlacementState;

// Thirty frames a second; Seconds turns a duration into a whole number of these steps.
constexpr float kDt = 1.0f / 30.0f;

// The members are destroyed in reverse order, which the raw links rely on: the adapter goes before
// the SDK it refers to, and the SDK before the scene that holds its player and clock.
struct SecondNetworkRun : ::testing::Test {
  engine::Scene scene{1};
  engine::Input input;
  packages::sdk::AdPlayer* player = nullptr;
  std::unique_ptr<packages::sdk::DesktopSecondNetworkSdk> sdk;
  std::unique_ptr<tl::Production::UnityAdsManager> unity;
  std::vector<std::string> results, states;
  testing_support::FakeAnalyticManager analytics;

  void SetUp() override { tl::TransportLayer::AnalyticManager = &analytics; }
  // The manager is a static pointer to a member of this fixture, so it must be cleared before the
  // fixture is gone.
  void TearDown() override { tl::TransportLayer::AnalyticManager = nullptr; }

  // Starting takes 1 s and a load 0.5 to 1 s, so both placements should be ready about 2 s in.
  // Tests wait 2.5 s to leave some room.
  void Start(bool supported = true) {
    player = &engine::ui::CreateCanvas(scene, "Ads").Object().AddComponent<packages::sdk::AdPlayer>(4);
    player->input = &input;
    sdk = std::make_unique<packages::sdk::DesktopSecondNetworkSdk>(
        player, [this] { return scene.GetTime().RealTime(); }, "int-p", "rew-p", 9);
    sdk->behaviour.supported = supported;
    sdk->behaviour.initSeconds = 1.0;
    for (auto* b : {&sdk->behaviour.interstitial, &sdk->behaviour.rewarded}) {
      b->loadMin = 0.5;
      b->loadMax = 1.0;
      b->closeAfterSeconds = 1.0;
      b->rewardSeconds = 2.0;
    }
    unity = std::make_unique<tl::Production::UnityAdsManager>(*sdk);
    unity->Initialize("game-1", "int-p", "rew-p");
    unity->SetStatus(true);
    unity->OnInterstitialShowEvent.AddListener(
        [this](const std::string& id, tl::AdResult r) { results.push_back(fmt::format("{}:{}", id, tl::ToString(r))); });
    unity->OnRewardedShowEvent.AddListener([this](const std::string& id, const std::string& from, tl::AdResult r) {
      results.push_back(fmt::format("{}:{}:{}", id, from, tl::ToString(r)));
    });
  }
  // The half rounds to the nearest frame: 2.5 s is 75 frames. Pumping first delivers the SDK's
  // waiting callbacks before the scene moves on.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) {
      sdk->Pump();
      input.BeginFrame();
      scene.Step(kDt);
    }
  }
};

TEST_F(SecondNetworkRun, PlacementsLoadOnlyAfterTheStartAndReportTheirStatesThroughThePump) {
  Start();
  // In place of the adapter's handler, which only traces.
  sdk->SubscribePlacementStateChanged(
      [this](const std::string& id, PlacementState s) { states.push_back(fmt::format("{}:{}", id, static_cast<int>(s))); });
  // Just short of the 1 s start, so neither the adapter nor a placement may be ready.
  Seconds(0.9);
  EXPECT_FALSE(unity->IsInitialized());
  EXPECT_FALSE(unity->IsRewardedReady());
  Seconds(2.5);
  EXPECT_TRUE(unity->IsInitialized());
  EXPECT_TRUE(unity->IsInterstitialReady());
  EXPECT_TRUE(unity->IsRewardedReady());
  unity->SetStatus(false);
  EXPECT_FALSE(unity->IsRewardedReady()) << "switched off: not ready despite an ad";
  // The states are recorded as numbers, so the expected text is built from the enum value and does
  // not depend on its numbering.
  const std::string ready = fmt::format("{}", static_cast<int>(PlacementState::Ready));
  EXPECT_NE(std::find(states.begin(), states.end(), "rew-p:" + ready), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), "int-p:" + ready), states.end());
}

// Runs six shows in a row on one adapter, so each case also needs the placement to have loaded
// again after the one before. An interstitial has no reward, which is why watching and skipping it
// both end in CLOSE.
TEST_F(SecondNetworkRun, TheViewerDecidesEachResultAndThePlacementLoadsAgain) {
  const struct {
    AdViewer viewer;
    bool rewarded;
    const char* result;
  } cases[] = {
      {AdViewer::Watch, true, "rew-p:Revive:REWARD"}, {AdViewer::Skip, true, "rew-p:Revive:CLOSE"},
      {AdViewer::Fail, true, "rew-p:Revive:ERROR"},   {AdViewer::Watch, false, "int-p:CLOSE"},
      {AdViewer::Skip, false, "int-p:CLOSE"},         {AdViewer::Fail, false, "int-p:ERROR"},
  };
  Start();
  Seconds(2.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    results.clear();
    player->viewer = c.viewer;
    ASSERT_TRUE(c.rewarded ? unity->IsRewardedReady() : unity->IsInterstitialReady());
    if (c.rewarded) unity->ShowRewarded("Revive");
    else unity->ShowInterstitial();
    EXPECT_TRUE(results.empty()) << "nothing is raised inside the show";
    // A failed show does not open the overlay at all, yet its ERROR still arrives through the
    // pump.
    EXPECT_EQ(player->IsShowing(), c.viewer != AdViewer::Fail);
    EXPECT_FALSE(c.rewarded ? unity->IsRewardedReady() : unity->IsInterstitialReady()) << "shown: not ready again yet";
    // Longer than both the 2 s to the reward and the 1 s to closing, so the viewer's answer is in
    // by the end.
    Seconds(2.5);
    EXPECT_FALSE(player->IsShowing());
    EXPECT_EQ(results, (std::vector<std::string>{c.result}));
    Seconds(1.2);  // the next ad loads by itself
  }
  // The log is not cleared between cases; this entry comes from the first one, the watched
  // rewarded ad.
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_REW_SHOW_REWARD_UnityAds,[GameAnalytics,Firebase,Facebook])"));
}

// Four seconds would be ample for starting and loading on a supported desktop. The show must then
// stay silent: no overlay and no result, not even ERROR.
TEST_F(SecondNetworkRun, AnUnsupportedDesktopIsNeverInitialisedNorReady) {
  Start(false);
  Seconds(4);
  EXPECT_FALSE(unity->IsInitialized());
  EXPECT_FALSE(unity->IsRewardedReady());
  unity->ShowRewarded("Revive");
  Seconds(0.5);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(player->IsShowing());
}

}  // namespace
