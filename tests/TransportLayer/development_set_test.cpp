// The Development set's fixed odds and immediate results, over seeded draws.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "TransportLayer/Ads/Development/AdManager.h"
#include "TransportLayer/Analytics/Development/AnalyticManager.h"
#include "packages/sdk/EventLog.h"
#include "support/ScratchDir.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using tl::AdResult;

TEST(DevelopmentAds, RewardedShowsEndAtOnceAboutElevenInAHundredClosed) {
  tl::Development::AdManager ads(7);
  std::map<AdResult, int> results;
  ads.OnRewardedVideoShowEvent.AddListener(
      [&](const std::string&, const std::string& from, AdResult r) {
        EXPECT_EQ(from, "Revive");
        ++results[r];
      });
  EXPECT_TRUE(ads.HasRewardedVideo("any"));
  for (int i = 0; i < 2000; ++i) ads.ShowRewardedVideo("rew", "Revive");
  EXPECT_EQ(results[AdResult::CLOSE] + results[AdResult::REWARD], 2000) << "one result per show, at once";
  EXPECT_NEAR(results[AdResult::CLOSE] / 2000.0, 0.11, 0.025);
}

TEST(DevelopmentAds, InitialisingTheMediationNetworkReportsItReadyWithItsStartUpUnit) {
  tl::Development::AdManager ads;
  std::vector<std::string> ready;
  ads.OnSdkInitializedEvent.AddListener([&](const std::string& unit) { ready.push_back(unit); });
  tl::MoPubAdManagerConfig config;
  config.RewardedAdUnits = {{"r", "rew-1"}};
  ads.InitializeMoPub(nullptr, config, true);
  EXPECT_EQ(ready, (std::vector<std::string>{"rew-1"}));
}

// The mediation stand-in's request routine, drawn many times: 85 fill, 10
// no fill, 5 error; an interstitial show asks for the next one at once.
TEST(DevelopmentAds, MediationRequestsFillEightyFiveInAHundred) {
  engine::Scene scene(1);
  auto& host = scene.CreateObject("host").AddComponent<tl::RoutineRunner>();
  engine::Random random(11);
  tl::Development::MoPubAdManager moPub(random);
  moPub.Initialize(&host, "int-1", true);
  moPub.SetStatus(true);
  moPub.SetupInterstitial({"int-1"});
  moPub.SetInterstitialParameters({0});
  int fills = 0, tries = 0;
  std::vector<AdResult> shown;
  moPub.OnInterstitialShowEvent.AddListener([&](const std::string&, AdResult r) { shown.push_back(r); });
  moPub.RequestInterstitialAd("int-1");
  for (int frame = 0; frame < 3000; ++frame) {
    scene.Step(1.0f / 60.0f);
    ++tries;
    if (moPub.IsInterstitialReady("int-1")) {
      ++fills;
      moPub.ShowInterstitialAd("int-1");  // resets the unit and requests again
    }
  }
  EXPECT_EQ(shown.size(), static_cast<size_t>(fills));
  EXPECT_NEAR(static_cast<double>(fills) / tries, 0.85, 0.04);
}

}  // namespace

namespace {

// The event log attached to the Development analytics shows what the
// Production set would send: nothing before consent, Production buckets.
TEST(DevelopmentAnalytics, TheEventLogShowsWhatProductionWouldSend) {
  testing_support::ScratchDir dir;
  packages::sdk::EventLog log;
  ASSERT_TRUE(log.Open(dir / "events.jsonl"));
  tl::Development::AnalyticManager analytics;
  analytics.AttachEventLog(&log);
  static constexpr std::array<tl::BucketEntry, 3> kScore{{{"Score_20", 20}, {"Score_30", 30}, {"Score_Inf", 5000}}};
  const std::array<tl::AnalyticPlatform, 1> design{tl::AnalyticPlatform::GameAnalytics};
  analytics.Initialize();
  analytics.SendEvent("before consent", design);  // initialised, not enabled
  analytics.EnableAnalytics();
  analytics.SetCustomDimension("Score", 29, kScore);    // Production: Score_20 (the closest would be Score_30)
  analytics.SetCustomDimension02(19, kScore);           // below the first: nothing
  analytics.SendEvent("GD_Player_Kill_Tail", design);
  std::ifstream in(dir / "events.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["bucket"], "Score_20");
  EXPECT_EQ(lines[0]["platforms"], nlohmann::json::array({"Firebase"}));
  EXPECT_EQ(lines[1]["name"], "GD_Player_Kill_Tail");
}

}  // namespace
