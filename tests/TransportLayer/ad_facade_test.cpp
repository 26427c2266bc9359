// The Production ad facade over scripted networks, and the game's ad utility on top.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TransportLayer/Ads/Production/AdManager.h"
#include "TransportLayer/TL_AdUtility.h"
#include "TransportLayer/TL_AppTrackingAnalyticUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using testing_support::CallLog;
using tl::AdResult;

// Drives the Production ad manager with two scripted networks that record their calls, then puts
// the game's ad utility on top of it. The fixture hands both fakes to the manager and keeps raw
// pointers, so a test can set readiness flags, trigger a show and check which network was asked.
// This mediation fake only records a show and raises no event, while the second network's fake
// reports its result from inside the show call. Results therefore reach the listeners before the
// manager's show call returns, and no test has to wait.
class FakeMoPub final : public tl::IMoPubAdManager {
 public:
  CallLog log;
  bool interstitialReady = false, rewardedReady = false;
  // Compared with the name passed to Setup, for example "SetupInterstitial"; left empty, it
  // matches no set-up and nothing throws.
  std::string failSetup;  // the set-up that throws
  void Initialize(engine::Component*, std::string_view unit, bool consent) override {
    log.Add("Initialize({},{})", unit, consent);
  }
  bool IsSdkInitialized() override { return true; }
  void EnableLocationSupport(bool) override {}
  void ReportApplicationOpen(std::string_view) override {}
  std::string GetSdkName() override { return "fake"; }
  void SetStatus(bool e) override { log.Add("SetStatus({})", e); }
  void Restart() override {}
  void RestartInterstitial() override { log.Add("RestartInterstitial"); }
  void RestartRewardedVideo() override { log.Add("RestartRewardedVideo"); }
  void RestartBanner() override { log.Add("RestartBanner"); }
  void SetupBanner(const tl::AdUnitIds& ids) override { Setup("SetupBanner", ids); }
  void CreateBanner(std::string_view, tl::AdPosition, tl::BannerType) override {}
  bool IsBannerReady(std::string_view) override { return false; }
  bool IsBannerShown(std::string_view) override { return false; }
  void ShowBanner(std::string_view) override {}
  void HideBanner(std::string_view) override {}
  void RefreshBanner(std::string_view, std::string_view) override {}
  void DestroyBanner(std::string_view) override {}
  void DisableBanner() override {}
  void EnableBanner(const tl::AdUnitIds&) override {}
  bool IsBannerEnabled() override { return true; }
  void SetupInterstitial(const tl::AdUnitIds& ids) override { Setup("SetupInterstitial", ids); }
  void SetInterstitialParameters(const std::vector<int>& s) override {
    log.Add("SetInterstitialParameters({})", fmt::join(s, ","));
  }
  void RequestInterstitialAd(std::string_view id) override { log.Add("RequestInterstitialAd({})", id); }
  void ShowInterstitialAd(std::string_view id) override { log.Add("ShowInterstitialAd({})", id); }
  bool IsInterstitialReady(std::string_view) override { return interstitialReady; }
  void DestroyInterstitialAd(std::string_view) override {}
  void DisableInterstitialAd() override { log.Add("DisableInterstitialAd"); }
  void EnableInterstitialAd(const tl::AdUnitIds&) override {}
  bool IsInterstitialEnabled() override { return true; }
  // Forwards to the rewarded set-up, so a rich media set-up shows in the log as a further
  // SetupRewardedVideo entry and fails under that name too.
  void SetupRichMedia(const tl::AdUnitIds& ids) override { SetupRewardedVideo(ids); }
  void SetupRewardedVideo(const tl::AdUnitIds& ids) override { Setup("SetupRewardedVideo", ids); }
  void SetRewardedVideoParameters(const std::vector<int>& s) override {
    log.Add("SetRewardedVideoParameters({})", fmt::join(s, ","));
  }
  void RequestRewardedVideo(std::string_view id) override { log.Add("RequestRewardedVideo({})", id); }
  void ShowRewardedVideo(std::string_view id, std::string_view from) override {
    log.Add("ShowRewardedVideo({},{})", id, from);
  }
  bool HasRewardedVideo(std::string_view) override { return rewardedReady; }
  std::vector<tl::Reward> GetAvailableRewards(std::string_view) override { return {}; }
  void SelectReward(std::string_view, const tl::Reward&) override {}

 private:
  void Setup(const char* name, const tl::AdUnitIds& ids) {
    // Recorded before the throw, so a failing set-up still leaves its entry in the log.
    log.Add("{}({})", name, fmt::join(ids, ","));
    if (failSetup == name) throw std::runtime_error("plug-in missing");
  }
};

// The second network's fake: each show records itself and then raises its event synchronously with
// a fixed placement id, so a test can tell its results from those carrying a mediation unit id.
class FakeUnity final : public tl::IUnityAdsManager {
 public:
  CallLog log;
  bool interstitialReady = false, rewardedReady = false;
  // The outcome the next rewarded show reports; set it before the show, because the event fires
  // inside the call.
  AdResult rewardedResult = AdResult::REWARD;
  void Initialize(std::string_view id, std::string_view i, std::string_view r) override {
    log.Add("Initialize({},{},{})", id, i, r);
  }
  bool IsInitialized() override { return true; }
  void SetStatus(bool e) override { log.Add("SetStatus({})", e); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override {
    log.Add("ShowInterstitial");
    OnInterstitialShowEvent.Invoke("video", AdResult::CLOSE);
  }
  bool IsRewardedReady() override { return rewardedReady; }
  void ShowRewarded(std::string_view from) override {
    log.Add("ShowRewarded({})", from);
    OnRewardedShowEvent.Invoke("rewardedVideo", std::string(from), rewardedResult);
  }
};

// Fills just the interstitial and rewarded lists; the other ad formats keep their defaults, which
// is why the banner set-up is later expected with no ids.
tl::MoPubAdManagerConfig Config(std::vector<tl::AdInfo> interstitial, std::vector<tl::AdInfo> rewarded) {
  tl::MoPubAdManagerConfig c;
  c.InterstitialAdUnits = std::move(interstitial);
  c.RewardedAdUnits = std::move(rewarded);
  return c;
}

class AdFacadeTest : public ::testing::Test {
 protected:
  AdFacadeTest() {
    auto m = std::make_unique<FakeMoPub>();
    auto u = std::make_unique<FakeUnity>();
    // Taken before the moves below, which leave m and u null. The manager owns the fakes from then
    // on, so these pointers are good only as long as ads lives.
    moPub = m.get();
    unity = u.get();
    ads = std::make_unique<tl::Production::AdManager>(std::move(m), std::move(u));
  }
  FakeMoPub* moPub;
  FakeUnity* unity;
  std::unique_ptr<tl::Production::AdManager> ads;
  testing_support::FakeAnalyticManager analytics;
  engine::MemoryPrefs prefs;
  // Declared after prefs because it holds its address; destruction runs in reverse, so the service
  // is withdrawn before the preferences go.
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
};

TEST_F(AdFacadeTest, TheMediationSdkStartsWithTheFirstUnitItFindsOrNotAtAll) {
  struct Case {
    tl::MoPubAdManagerConfig config;
    // An interstitial unit wins over a rewarded one, and the first entry wins within a list: with
    // "rew-1" and "rew-2" the start uses "rew-1".
    const char* started;  // empty: not started
  } cases[] = {{Config({{"i", "int-1"}}, {{"r", "rew-1"}}), "Initialize(int-1,true)"},
               {Config({}, {{"r", "rew-1"}, {"r2", "rew-2"}}), "Initialize(rew-1,true)"},
               {Config({}, {}), ""}};
  for (const Case& c : cases) {
    // One manager serves all three cases, so the calls of the case before must go or the count
    // below would add up.
    moPub->log.calls.clear();
    ads->InitializeMoPub(nullptr, c.config, true);
    EXPECT_EQ(*c.started != 0, moPub->log.Has(c.started)) << c.started;
    // Five calls when a unit was found, the start plus four set-ups, and four when both lists are
    // empty.
    EXPECT_EQ(moPub->log.calls.size(), (*c.started ? 1u : 0u) + 4u) << "the four set-ups run, also on empty arrays";
  }
}

TEST_F(AdFacadeTest, AFailingSetUpIsLoggedAndTheOthersStillRun) {
  // Makes the interstitial set-up throw; the manager must catch it, or the exception would leave
  // InitializeMoPub and the later set-ups would be skipped.
  moPub->failSetup = "SetupInterstitial";
  engine::CaptureSink log;
  ads->InitializeMoPub(nullptr, Config({{"i", "int-1"}}, {{"r", "rew-1"}}), true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SetupInterstitial failed: plug-in missing"));
  EXPECT_TRUE(moPub->log.Has("SetupRewardedVideo(rew-1)"));
  // The empty brackets come from joining an empty banner list: the set-up is called even with no
  // units to pass.
  EXPECT_TRUE(moPub->log.Has("SetupBanner()"));
}

TEST_F(AdFacadeTest, TheSecondNetworkServesWhenTheMediationNetworkHasNothing) {
  testing_support::ScopedFacade facade(ads.get(), &analytics);
  std::vector<std::string> results;
  ads->OnInterstitialShowEvent.AddListener([&](const std::string& u, AdResult r) {
    results.push_back(u + " " + std::string(tl::ToString(r)));
  });
  // The mediation fake stays not ready, so a true answer for "int-unit" can only come from the
  // second network.
  unity->interstitialReady = true;
  EXPECT_TRUE(ads->IsInterstitialReady("int-unit"));
  ads->ShowInterstitialAd("int-unit");
  EXPECT_EQ(results, (std::vector<std::string>{"video CLOSE"})) << "the placement id, not the mediation unit";

  // The second network's flag is left on, so the refusal below comes from the disabled format and
  // not from a lack of ads.
  ads->DisableInterstitial();
  EXPECT_FALSE(ads->IsInterstitialReady("int-unit"));
  ads->ShowInterstitialAd("int-unit");
  EXPECT_EQ(results.size(), 1u) << "disabled: nothing is shown, even with the second network ready";
}

TEST_F(AdFacadeTest, ARewardedShowWithNothingReadyFailsLoudly) {
  testing_support::ScopedFacade facade(ads.get(), &analytics);
  analytics.initialized = analytics.enabled = true;
  std::vector<std::string> results;
  ads->OnRewardedVideoShowEvent.AddListener([&](const std::string& u, const std::string& from, AdResult r) {
    results.push_back(u + " " + from + " " + std::string(tl::ToString(r)));
  });
  ads->ShowRewardedVideo("rew-unit", "Revive");
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_REW_START_FAIL,[GameAnalytics,Firebase,Facebook])"));
  // With no network to report a result, the manager raises the event itself, under the requested
  // unit id and with the caller's "Revive", so a listener still gets an answer.
  EXPECT_EQ(results, (std::vector<std::string>{"rew-unit Revive ERROR"})) << "no popup waits for a show that never comes";
  ads->ShowInterstitialAd("int-unit");
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_INT_START_FAIL,[GameAnalytics,Firebase,Facebook])"));

  // Without an analytics manager the failure event can't be sent; the show must survive that and
  // leave just an Info line.
  tl::TransportLayer::AnalyticManager = nullptr;
  engine::CaptureSink log;
  ads->ShowInterstitialAd("int-unit");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Send Analytic exception - AdManager"));
}

TEST_F(AdFacadeTest, BackOffStepsAreCleanedBeforeTheNetworkSeesThem) {
  engine::CaptureSink log;
  ads->SetInterstitialParameters({2, -5, 30});
  ads->SetRewardedVideoParameters({});
  // The -5 reaches the network as 0 and the other steps keep their values and places. The empty
  // rewarded list isn't passed on at all, hence a single recorded call.
  EXPECT_EQ(moPub->log.calls, (std::vector<std::string>{"SetInterstitialParameters(2,0,30)"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "an empty list keeps the current steps";
}

TEST_F(AdFacadeTest, TheUtilityCountsEachAdBeforeTheNetworkIsChosenAndAsksForTheNext) {
  testing_support::ScopedFacade facade(ads.get(), &analytics);
  // Joins the manager's show event to the utility. Without this listener the result would stop at
  // the manager: watched would stay empty and no next ad would be requested.
  ads->OnRewardedVideoShowEvent.AddListener(&tl::TL_AdUtility::HandleRewardedAdShow);
  std::vector<AdResult> watched;
  tl::TL_AdUtility::OnRewardedAdWatched.AddListener(
      [&](const std::string&, const std::string&, AdResult r) { watched.push_back(r); });

  tl::TL_AdUtility::ShowRewardedAd("TrySkin");  // nothing ready: a request instead
  EXPECT_TRUE(moPub->log.Has("RequestRewardedVideo(rew-unit)"));
  // The count stays at 0 because the call turned into a request and no show began.
  EXPECT_EQ(tl::TL_AppTrackingAnalyticUtility::TL_AD_REW_COUNT(), 0);

  unity->rewardedReady = true;
  unity->rewardedResult = AdResult::CLOSE;
  // Drops the request made by the first call, so the one checked below must come from the ended
  // show.
  moPub->log.calls.clear();
  tl::TL_AdUtility::ShowRewardedAd("TrySkin");
  // Counted although the player closed the ad: the count follows the show, not the reward.
  EXPECT_EQ(tl::TL_AppTrackingAnalyticUtility::TL_AD_REW_COUNT(), 1);
  EXPECT_EQ(watched, (std::vector<AdResult>{AdResult::CLOSE}));
  EXPECT_TRUE(moPub->log.Has("RequestRewardedVideo(rew-unit)")) << "every ended show asks for the next ad";
  EXPECT_EQ(tl::TL_AdUtility::LastFrom(), "TrySkin");
}

TEST_F(AdFacadeTest, AFormatWithNoUnitIsNeverReadyAndWarnsOnce) {
  testing_support::ScopedFacade facade(ads.get(), &analytics);
  // Removes the rewarded unit while the second network is ready, so the missing unit alone has to
  // stop the query, the show and the request before either network is called.
  tl::TransportLayer::MoPubAdManagerConfig.RewardedAdUnits.clear();
  unity->rewardedReady = true;
  engine::CaptureSink log;
  EXPECT_FALSE(tl::TL_AdUtility::HasRewardedVideo());
  tl::TL_AdUtility::ShowRewardedAd("Revive");
  tl::TL_AdUtility::RequestRewardedAd();
  EXPECT_TRUE(moPub->log.calls.empty());
  EXPECT_TRUE(unity->log.calls.empty());
  // Three calls meet the missing unit, yet just one warning is logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
