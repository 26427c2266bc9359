// The second network's adapter over a scripted SDK: the result table, the
// "_UnityAds" reports, readiness behind the switch and a show with nothing
// to show.
#include <gtest/gtest.h>

#include "TransportLayer/Ads/Production/UnityAdsManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Log.h"
#include "packages/sdk/FakeSecondAdNetworkSdk.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::ShowCompletion;
using tl::AdResult;

// Puts the adapter between a scripted SDK and two listeners that write each show result as a
// colon-joined string, so a test compares whole sequences at once. SetUp installs the analytics
// fake in a static pointer, initializes the adapter, switches it on and subscribes. A normal show
// takes three steps: the adapter's Show call, Finish with a completion, then Pump, which lets the
// result through. The initialization test builds its own SDKs and adapters instead.
struct SecondNetwork : ::testing::Test {
  packages::sdk::FakeSecondAdNetworkSdk sdk;
  tl::Production::UnityAdsManager unity{sdk};
  testing_support::FakeAnalyticManager analytics;
  std::vector<std::string> shows;
  void SetUp() override {
    tl::TransportLayer::AnalyticManager = &analytics;
    unity.Initialize("game-1", "int-p", "rew-p");
    unity.SetStatus(true);
    unity.OnInterstitialShowEvent.AddListener(
        [&](const std::string& id, AdResult r) { shows.push_back(fmt::format("{}:{}", id, tl::ToString(r))); });
    unity.OnRewardedShowEvent.AddListener([&](const std::string& id, const std::string& from, AdResult r) {
      shows.push_back(fmt::format("{}:{}:{}", id, from, tl::ToString(r)));
    });
  }
  // The pointer is static and outlives the fixture, so it must not keep the address of the
  // destroyed fake.
  void TearDown() override { tl::TransportLayer::AnalyticManager = nullptr; }
};

TEST_F(SecondNetwork, CompletionsMapToResultsWithThePlacementFirst) {
  // Finished and Skipped look alike for an interstitial; only a rewarded show separates them, as
  // REWARD and CLOSE.
  const struct {
    ShowCompletion completion;
    const char* interstitial;
    const char* rewarded;
  } cases[] = {
      {ShowCompletion::Finished, "int-p:CLOSE", "rew-p:Revive:REWARD"},
      {ShowCompletion::Skipped, "int-p:CLOSE", "rew-p:Revive:CLOSE"},
      {ShowCompletion::Failed, "int-p:ERROR", "rew-p:Revive:ERROR"},
  };
  for (const auto& c : cases) {
    shows.clear();
    unity.ShowInterstitial();
    sdk.Finish(c.completion);
    EXPECT_TRUE(shows.empty()) << "the completion waits for the pump";
    sdk.Pump();
    unity.ShowRewarded("Revive");
    sdk.Finish(c.completion);
    sdk.Pump();
    EXPECT_EQ(shows, (std::vector<std::string>{c.interstitial, c.rewarded}));
  }
  // The analytics log is not cleared between cases, so this proves presence over all three rounds,
  // not a count.
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_REW_SHOW_CLOSE_UnityAds,[GameAnalytics,Firebase,Facebook])"));
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_REW_START_UnityAds,[GameAnalytics,Firebase,Facebook])"));
}

TEST_F(SecondNetwork, OffMeansNotReadyAndAReadyPlacementWithoutContentEndsInError) {
  unity.SetStatus(false);
  EXPECT_FALSE(unity.IsRewardedReady());
  unity.SetStatus(true);
  EXPECT_TRUE(unity.IsRewardedReady());
  // Readiness was still true just above, and the error arrives inside ShowRewarded, with no Finish
  // or Pump.
  sdk.showable = false;
  unity.ShowRewarded("Revive");
  EXPECT_EQ(shows, std::vector<std::string>{"rew-p:Revive:ERROR"});
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_REW_SHOW_ERROR_UnityAds,[GameAnalytics,Firebase,Facebook])"));
}

TEST(SecondNetworkInitialize, UnsupportedNeverStartsAndASecondStartWarns) {
  engine::CaptureSink logs;
  packages::sdk::FakeSecondAdNetworkSdk unsupported;
  unsupported.supported = false;
  tl::Production::UnityAdsManager a(unsupported);
  a.Initialize("g", "i", "r");
  // Switched on, so that the missing support is what keeps it unready.
  a.SetStatus(true);
  EXPECT_TRUE(unsupported.calls.empty());
  EXPECT_FALSE(a.IsRewardedReady());
  packages::sdk::FakeSecondAdNetworkSdk sdk;
  tl::Production::UnityAdsManager b(sdk);
  b.Initialize("g", "i", "r");
  b.Initialize("g", "i", "r");
  // The exact list proves the order, subscription before start, and that the second Initialize
  // reached the SDK with nothing.
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SubscribePlacementStateChanged", "Initialize(g,false)"}));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "UnityAdsManager is already initialized"));
}

}  // namespace
