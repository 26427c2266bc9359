// The service root in a scene: creation and first-frame wiring, sessions,
// consent, pause and the settings' logging switch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TransportLayer/Development/DevelopmentSet.h"
#include "TransportLayer/Notifications/Development/GDPRManager.h"
#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerLogger.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "TransportLayer/TransportLayerUtilityManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using tl::TransportLayer;

// Each fixture test fills a set of services with fakes, installs it, builds a scene with the root
// and a utility object, then steps frames and reads what the fakes and the log recorded. Build
// only creates things; the root's set-up happens in the first Step, so a test can still change the
// set before Build. The root, its session count and its settings are reached through statics,
// which outlive a test and are put back in the fixture's destructor. Time stands still except when
// a test advances the manual clock, while frame time comes from Step alone.
class RefusingCrossPromotion final : public tl::ICrossPromotionManager {
 public:
  int requests = 0;
  // Throws from the middle of the first frame's set-up, to show that the steps after it still run.
  void Initialize(engine::Component*, const tl::CrossPromotionConfig&) override {
    throw std::runtime_error("API_KEY is empty");
  }
  // Counts the calls, so a test can see that an ad was requested even though Initialize threw.
  void RequestAd(int) override { ++requests; }
  bool IsAdLoaded() override { return false; }
  bool IsAdShowed() override { return false; }
  tl::CampaignImage GetAdTexture() override { return nullptr; }
  void ShowStorePage(int) override {}
};

// Consent rules apply, no dialog is due and collecting is refused, so nothing in this manager can
// lead to a grant.
class NoPersonalData final : public tl::IGDPRManager {
 public:
  std::optional<bool> IsGdprApplicable() override { return true; }
  bool ShouldShowConsentDialog() override { return false; }
  void LoadConsentDialog() override {}
  bool IsConsentDialogReady() override { return false; }
  void ShowConsentDialog() override {}
  bool CanCollectPersonalInfo() override { return false; }
  tl::Consent::Status GetCurrentConsentStatus() override { return tl::Consent::Status::Denied; }
  void GrantConsent() override {}
  void RevokeConsent() override {}
};

// The raw fake pointers don't own anything: they stay usable only while the fakes put into the set
// are alive.
class RootTest : public ::testing::Test {
 protected:
  // Starts from the development services and swaps in recording fakes for ads and analytics,
  // taking each raw pointer before ownership moves into the set.
  RootTest() {
    set = tl::Development::MakeDevelopmentSet();
    auto ads = std::make_unique<testing_support::FakeAdManager>();
    fakeAds = ads.get();
    set.adManager = std::move(ads);
    auto analytics = std::make_unique<testing_support::FakeAnalyticManager>();
    fakeAnalytics = analytics.get();
    set.analyticManager = std::move(analytics);
  }
  // The scene goes first, so its components are destroyed while the services are still installed
  // and the prefs and clock members still exist. The resets then keep a session count or a logging
  // switch from leaking into the next test.
  ~RootTest() override {
    scene.reset();
    TransportLayer::Uninstall();
    tl::SessionCounter::Reset();
    tl::TransportLayerSettings::Reset();
  }
  // The set is installed before the root component is added. The asset fields are filled in after
  // AddComponent but before any Step, which is early enough: the first frame passes the intervals
  // on as SetInterstitialParameters(2,4).
  TransportLayer& Build() {
    TransportLayer::Install(set);
    scene = std::make_unique<engine::Scene>(3);
    auto& root = scene->CreateObject("root").AddComponent<TransportLayer>();
    root.asset.AndroidMoPubAdManagerConfig.RewardedAdUnits = {{"r", "rew-1"}};
    root.asset.AdManagerParametersConfig.interstitialRequestWaitIntervals = {2, 4};
    scene->CreateObject("utility").AddComponent<tl::TransportLayerUtilityManager>();
    return root;
  }
  // Runs frames of a fixed 1/60 s, so 60 steps are one second of scene time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(1.0f / 60.0f);
  }

  // Each service is declared before the ScopedService that holds its address. Members are
  // destroyed in reverse order, so the holder goes before what it points to.
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock;
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::RemoteSettings remote;
  engine::ScopedService<engine::RemoteSettings> provideRemote{&remote};
  tl::ServiceSet set;
  testing_support::FakeAdManager* fakeAds = nullptr;
  testing_support::FakeAnalyticManager* fakeAnalytics = nullptr;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(RootTest, FirstFrameSetsUpTheAdsCountsTheSessionAndRequestsAdsSixSecondsLater) {
  Build();
  // Creating the root alone doesn't count a session; the first frame does.
  EXPECT_EQ(tl::SessionCounter::SessionCount(), 0);
  Step();
  EXPECT_EQ(scene->Find("TransportLayer") != nullptr, true);
  EXPECT_EQ(TransportLayer::MoPubAdManagerConfig.RewardedAdUnits.size(), 1u) << "the Android config is the platform's";
  EXPECT_NE(TransportLayer::RatingSystem, nullptr) << "the rating system is made on creation";
  EXPECT_EQ(tl::SessionCounter::SessionCount(), 1);
  // The whole list is compared, so an extra call or a changed order fails too. Build sets only the
  // interstitial intervals; the rewarded 1, 15, 30 are the asset's own defaults.
  const std::vector<std::string> firstFrame{"InitializeMoPub(true)", "InitializeUnityAds", "SetInterstitialParameters(2,4)",
                                            "SetRewardedVideoParameters(1,15,30)", "SetUnityAdsStatus(false)",
                                            "SetMopubStatus(true)", "Restart"};
  EXPECT_EQ(fakeAds->log.calls, firstFrame);
  // One frame has run, so 358 more make 359, just short of the 360 frames in six seconds. The next
  // three reach 362, which leaves a little room for rounding in the summed frame times.
  Step(6 * 60 - 2);
  EXPECT_FALSE(fakeAds->log.Has("RequestRewardedVideo(rew-1)"));
  Step(3);
  EXPECT_TRUE(fakeAds->log.Has("RequestRewardedVideo(rew-1)"));
}

TEST_F(RootTest, EveryFirstFrameStepRunsThoughAnEarlierAdapterRefuses) {
  auto refusing = std::make_unique<RefusingCrossPromotion>();
  RefusingCrossPromotion* cross = refusing.get();
  set.crossPromotionManager = std::move(refusing);
  Build();
  // Made after Build, so what it captures comes from the first frame.
  engine::CaptureSink log;
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CrossPromotionManager.Initialize failed: API_KEY is empty"));
  EXPECT_EQ(tl::SessionCounter::SessionCount(), 1) << "the session is still counted";
  EXPECT_EQ(cross->requests, 1) << "and its campaign requested";
}

TEST_F(RootTest, DevelopmentMediationReadinessStartsAnalyticsThroughConsent) {
  // Replaces the whole set, which drops the fakes made in the constructor; fakeAds and
  // fakeAnalytics must not be used in this test. The development services need no event raised by
  // hand: one frame is enough for analytics to start.
  set = tl::Development::MakeDevelopmentSet();
  Build();
  Step();
  EXPECT_TRUE(TransportLayer::AnalyticManager->IsInitialized());
  EXPECT_TRUE(TransportLayer::AnalyticManager->IsEnabled());
  EXPECT_TRUE(tl::GDPRConsentFlag::Get());
}

TEST_F(RootTest, WithoutLeaveToCollectPersonalDataAnalyticsNeverStart) {
  set.gdprManager = std::make_unique<NoPersonalData>();
  Build();
  Step();
  // The fake ad manager doesn't report readiness by itself, so the test raises the event that
  // would otherwise lead to analytics starting.
  fakeAds->OnSdkInitializedEvent.Invoke("rew-1");
  EXPECT_FALSE(fakeAnalytics->initialized);
}

TEST_F(RootTest, ConsentChangesSwitchAnalyticsWithoutASecondStart) {
  Build();
  Step();
  auto& root = *TransportLayer::Instance();
  // The handler is called directly, without going through the consent manager. The first grant
  // gives Initialize and Enable, the refusal Disable, and the second grant only Enable.
  root.GDPRManager_OnConsentStatusChangedEvent(tl::Consent::Status::Unknown, tl::Consent::Status::Consented, true);
  root.GDPRManager_OnConsentStatusChangedEvent(tl::Consent::Status::Consented, tl::Consent::Status::Denied, false);
  // Checked between the calls, because the next grant changes the flag again.
  EXPECT_FALSE(tl::GDPRConsentFlag::Get());
  root.GDPRManager_OnConsentStatusChangedEvent(tl::Consent::Status::Denied, tl::Consent::Status::Consented, true);
  EXPECT_EQ(fakeAnalytics->log.calls, (std::vector<std::string>{"Initialize", "Enable", "Disable", "Enable"}));
}

TEST_F(RootTest, ALongPauseIsANewSessionThatRestartsAdsAndRefetchesSettings) {
  Build();
  Step();
  // The first frame logged a Restart too; clearing the log makes the later match prove a new one.
  fakeAds->log.calls.clear();
  scene->BroadcastApplicationPause(true);
  // Exactly 60 seconds is the shortest pause that counts as a new session.
  clock.Advance(std::chrono::seconds(60));
  scene->BroadcastApplicationPause(false);
  EXPECT_EQ(tl::SessionCounter::SessionCount(), 2);
  EXPECT_TRUE(fakeAds->log.Has("Restart"));
  EXPECT_TRUE(fakeAnalytics->log.Has("OnApplicationPause(false)"));
}

TEST_F(RootTest, ARemoteUpdatePushesTheAdParametersAgain) {
  Build();
  Step();
  // The first frame already sent these parameters, so the log is emptied to see only what the
  // update sends.
  fakeAds->log.calls.clear();
  engine::CaptureSink log;
  remote.Apply({{"AdSettings", "x"}});
  EXPECT_TRUE(fakeAds->log.Has("SetInterstitialParameters(2,4)"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "remote setting from update"));
}

TEST_F(RootTest, ASecondRootRemovesItselfAndLeavesTheFirstAlone) {
  TransportLayer& first = Build();
  Step();
  // This root's object is gone after the next Step, so the reference must not be read from then
  // on.
  auto& second = scene->CreateObject("root2").AddComponent<TransportLayer>();
  Step();
  EXPECT_EQ(TransportLayer::Instance(), &first);
  EXPECT_EQ(scene->Find("root2"), nullptr);
  (void)second;
  EXPECT_EQ(tl::SessionCounter::SessionCount(), 1);
}

TEST(TransportLayerLogger, WritesItsTwoFormsUnlessLoggingIsOff) {
  engine::CaptureSink log;
  tl::TransportLayerLogger::Log("ready");
  // The Label wrapper marks the first argument as a label, so the text after it is taken as the
  // format.
  tl::TransportLayerLogger::LogFormat(tl::TransportLayerLogger::Label{"AdManager"}, "unit {}", 3);
  tl::TransportLayerLogger::LogError("broken");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "TransportLayer -> ready"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "TransportLayer - AdManager -> unit 3"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TransportLayer -> broken"));
  // Emptied so that the last check sees only what is written while logging is off, errors
  // included.
  log.Clear();
  tl::TransportLayerSettings::Instance().SetLogging(false);
  tl::TransportLayerLogger::Log("quiet");
  tl::TransportLayerLogger::LogError("AdManager", "quiet");
  // The settings are shared by the whole process, so the switch is put back for later tests.
  tl::TransportLayerSettings::Reset();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
