// The mediation adapter over a scripted SDK on a fixed-delta scene: the
// request back-off, the failure texts, the show results and what each show
// reports.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TransportLayer/Ads/Production/MoPubAdManager.h"
#include "TransportLayer/TransportLayer.h"
#include "TransportLayer/TransportLayerSettings.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "packages/sdk/FakeMediationAdSdk.h"
#include "support/TransportFakes.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::FakeMediationAdSdk;
using packages::sdk::MediationCallbacks;
using tl::AdRequestStatus;
using tl::AdResult;

// Writes its events as text into a log it does not own. Because SetUp points it at the analytics
// log, a test can compare the order of the two kinds of report.
class FakeAppTracking final : public tl::IAppTrackingManager {
 public:
  std::vector<std::string>* sink = nullptr;  // shared with the analytics log to see the order
  bool failing = false;
  void Initialize(const tl::AppTrackingManagerConfig&) override {}
  void TrackEvent(const tl::AppTrackingEvent& e) override {
    // Throws before anything is written, so a failing tracker leaves no entry in the log.
    if (failing) throw std::runtime_error("attribution down");
    sink->push_back(fmt::format("Track({};{})", e.eventToken, fmt::join(e.callbackList, ",")));
  }
  std::string GetInterstitialEventId() override { return "intTok"; }
  std::string GetRewardedEventId() override { return "rewTok"; }
};

// The tolerances in the tests are multiples of this frame length.
constexpr float kDelta = 0.1f;

// The order of the members matters: host is created in scene, and moPub keeps working on sdk, so
// scene and sdk have to be declared first. The clock now is the fixture's own and advances with
// Frame, which makes request times comparable across several runs.
struct Mediation : ::testing::Test {
  engine::Scene scene{1};
  tl::RoutineRunner& host = scene.CreateObject("host").AddComponent<tl::RoutineRunner>();
  FakeMediationAdSdk sdk;
  tl::Production::MoPubAdManager moPub{sdk};
  testing_support::FakeAnalyticManager analytics;
  FakeAppTracking tracking;
  double now = 0;

  void SetUp() override {
    tl::TransportLayer::AnalyticManager = &analytics;
    tl::TransportLayer::AppTrackingManager = &tracking;
    // Must be set before the first tracked event, since TrackEvent writes through this pointer
    // without checking it.
    tracking.sink = &analytics.log.calls;
    moPub.Initialize(&host, "int-1", true);
    // Set after Initialize on purpose: with an SDK that is already initialized, Initialize warns
    // and does not go on.
    sdk.initialized = true;
    moPub.SetStatus(true);
    moPub.SetupInterstitial({"int-1"});
    moPub.SetupRewardedVideo({"rew-1"});
    moPub.SetInterstitialParameters({1, 15, 30});
    moPub.SetRewardedVideoParameters({1, 15, 30});
  }
  // Both managers are static pointers to members of this fixture and would dangle in the next
  // test.
  void TearDown() override {
    tl::TransportLayer::AnalyticManager = nullptr;
    tl::TransportLayer::AppTrackingManager = nullptr;
  }
  // One frame: the SDK's queued callbacks first, then the scene.
  void Frame() {
    sdk.Pump();
    scene.Step(kDelta);
    now += kDelta;
  }
  // Runs `seconds`, answering each request with `answer` (none when null),
  // and gives the times of the requests sent.
  template <class Answer>
  std::vector<double> Run(double seconds, std::string_view request, Answer answer) {
    std::vector<double> at;
    // The small margin keeps rounding in the summed frame times from adding one more frame; 1.5 s
    // is 15 frames.
    for (double end = now + seconds; now < end - 1e-6;) {
      // Looks only at the calls added by this frame, so a request is not counted twice. The match
      // is by prefix: "Request" takes in interstitial and rewarded requests alike.
      const size_t before = sdk.calls.size();
      Frame();
      for (size_t i = before; i < sdk.calls.size(); ++i)
        if (sdk.calls[i].starts_with(request)) {
          // The time noted is the end of the frame that sent the request. An answer queued now
          // reaches the adapter with the next frame's pump.
          at.push_back(now);
          answer();
        }
    }
    return at;
  }
  // Queues the failure; the adapter hears of it at the next Pump, not during this call.
  void FailInterstitial(std::string error = "Network error") {
    sdk.Queue(&MediationCallbacks::interstitialFailed, std::string("int-1"), std::move(error));
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& c : analytics.log.calls) out.push_back(c);
    return out;
  }
};

// With every load failing, requests go out at about 1, 16, 46 and 76 s. The last step repeats, so
// a fifth would come near 106 s, well after the 80 s run.
TEST_F(Mediation, FailedLoadsBackOffOneThenFifteenThenThirtyInOneRoutine) {
  moPub.RequestInterstitialAd("int-1");
  moPub.RequestInterstitialAd("int-1");  // the routine already runs: nothing more
  const auto at = Run(80, "RequestInterstitialAd", [&] { FailInterstitial(); });
  ASSERT_EQ(at.size(), 4u);
  // Each wait starts a frame or two after the failure that caused it.
  const double waits[] = {1, 15, 30, 30};
  // Compares the gaps, not the absolute times, so the frame or two lost at each failure does not
  // add up. The tolerance is 0.25 s.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(at[i] - (i ? at[i - 1] : 0.0), waits[i], 2.5 * kDelta) << "request " << i;
  // The last failure has been handled and the routine is waiting for its next step; the status
  // shows that the request is still being pursued.
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::REQUESTING);
}

// Upper and lower case are treated alike. "no ad" on its own does not count as no fill, and
// neither does an empty text.
TEST_F(Mediation, LoadFailureTextsTellNoFillFromErrors) {
  const std::pair<const char*, AdRequestStatus> cases[] = {
      {"No ads found", AdRequestStatus::NO_FILL},
      {"NO ADS FOR AD UNIT x", AdRequestStatus::NO_FILL},
      {"timeout", AdRequestStatus::ERROR},
      {"", AdRequestStatus::ERROR},
      {"no ad", AdRequestStatus::ERROR},
  };
  for (const auto& [text, status] : cases) EXPECT_EQ(tl::Production::LoadFailureStatus(text), status) << text;
  // Through the callback: the failed load is reported, then retried.
  moPub.RequestInterstitialAd("int-1");
  // Requests come at about 1 and 16 s, so 17 s holds the first failure and one retry.
  const auto at = Run(17, "RequestInterstitialAd", [&] { FailInterstitial("no ADS found"); });
  EXPECT_EQ(at.size(), 2u);
  EXPECT_TRUE(analytics.log.Has("SendEvent(AD_INT_REQ_NO_FILL_Mopub,[GameAnalytics,Firebase,Facebook])"));
}

// Ten seconds offline must send nothing and must not move the back-off on. Once the network is
// back, the first request still takes the 1 s step and not the 15 s one.
TEST_F(Mediation, OfflineWaitsASecondAtATimeWithoutUsingAStep) {
  engine::Application app;
  engine::Locator<engine::Application>::Provide(&app);
  app.SetInternetReachability(engine::NetworkReachability::NotReachable);
  moPub.RequestInterstitialAd("int-1");
  EXPECT_TRUE(Run(10, "RequestInterstitialAd", [] {}).empty());
  app.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  const auto at = Run(2.5, "RequestInterstitialAd", [&] { FailInterstitial(); });
  // Reset before the checks: app is local, and a failing ASSERT leaves the test at once, which
  // would keep the Locator pointing at a destroyed object.
  engine::Locator<engine::Application>::Reset();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 11.0, 1.1 + 2 * kDelta) << "the first step, 1 s, still to come after the offline checks";
}

// Here the request fails at the call itself and no callback follows, as the empty answer shows.
// The adapter has to go on by itself, with tries at about 1 and 16 s.
TEST_F(Mediation, AFailingSdkRequestWarnsMarksErrorAndRetries) {
  engine::CaptureSink logs;
  sdk.failing["RequestInterstitialAd"] = "socket closed";
  moPub.RequestInterstitialAd("int-1");
  const auto at = Run(17, "RequestInterstitialAd", [] {});
  EXPECT_EQ(at.size(), 2u);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "MopubAdManager - socket closed"));
}

// A restart has to end the waiting routine as well as clear the status.
TEST_F(Mediation, RestartMidWaitSendsNoLateRequestAndStartsAgainAtTheFirstStep) {
  moPub.RequestInterstitialAd("int-1");
  Run(2, "RequestInterstitialAd", [&] { FailInterstitial(); });  // first try at 1 s, now waiting 15
  moPub.Restart();
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::NONE);
  EXPECT_FALSE(moPub.IsRequestRoutineRunning(false, "int-1"));
  // Twenty seconds outlast what was left of the 15 s wait, so a routine that had survived the
  // restart would show up here.
  EXPECT_TRUE(Run(20, "RequestInterstitialAd", [] {}).empty());
  moPub.RequestInterstitialAd("int-1");
  // The clock has already run for 22 s, so the new request is measured from this point. A gap of 1
  // s, not 15, shows that the back-off began anew.
  const double start = now;
  const auto at = Run(2, "RequestInterstitialAd", [] {});
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0] - start, 1.0, 2 * kDelta);
}

TEST_F(Mediation, StuckStatusesReturnToNoneAndDisabledRequestsNothing) {
  // A failure that arrives after a restart leaves the unit stuck with no routine.
  moPub.RequestInterstitialAd("int-1");
  // Long enough for the first request at 1 s, which is left unanswered so that its failure can
  // come late.
  Run(1.5, "RequestInterstitialAd", [] {});
  moPub.Restart();
  FailInterstitial("No ads found");
  Frame();
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::NO_FILL);
  engine::CaptureSink logs;
  // The reset to NONE is over before RequestInterstitialAd returns, so the log is where the test
  // can see it; status lines need logging switched on.
  tl::TransportLayerSettings::Instance().SetLogging(true);
  moPub.RequestInterstitialAd("int-1");
  EXPECT_TRUE(logs.Contains("Interstitial request status changed from NO_FILL to NONE"));
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::REQUESTING) << "reset to NONE, then a new routine";
  moPub.Restart();
  moPub.SetStatus(false);
  moPub.RequestInterstitialAd("int-1");
  // Five seconds is well past the 1 s first step, so silence here comes from the adapter being
  // switched off.
  EXPECT_TRUE(Run(5, "RequestInterstitialAd", [] {}).empty());
}

// Loads one ad of each kind and lets both expire in the same frame, to show the difference: the
// interstitial waits for the next request from outside, while the rewarded unit starts its routine
// again unasked.
TEST_F(Mediation, RewardedExpiryRequestsAgainAtOnceInterstitialExpiryOnlyResets) {
  moPub.RequestInterstitialAd("int-1");
  moPub.RequestRewardedVideo("rew-1");
  Run(1.5, "Request", [&] {});
  sdk.Queue(&MediationCallbacks::interstitialLoaded, std::string("int-1"));
  sdk.Queue(&MediationCallbacks::rewardedLoaded, std::string("rew-1"));
  Frame();
  sdk.hasRewarded = true;
  EXPECT_TRUE(moPub.IsInterstitialReady("int-1"));
  // A finished load ends the request routine, so a routine seen after the expiry must be a new
  // one.
  EXPECT_FALSE(moPub.IsRequestRoutineRunning(false, "int-1"));
  sdk.Queue(&MediationCallbacks::interstitialExpired, std::string("int-1"));
  sdk.Queue(&MediationCallbacks::rewardedExpired, std::string("rew-1"));
  sdk.hasRewarded = false;
  Frame();
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::NONE);
  EXPECT_FALSE(moPub.IsRequestRoutineRunning(false, "int-1"));
  EXPECT_EQ(moPub.RewardedStatus("rew-1"), AdRequestStatus::REQUESTING);
  EXPECT_TRUE(moPub.IsRequestRoutineRunning(true, "rew-1"));
}

// An empty list is refused with one warning. The steps from SetUp stay in force, which gives
// requests at about 1 and 16 s within the 17 s.
TEST_F(Mediation, EmptyBackOffKeepsTheCurrentSteps) {
  engine::CaptureSink logs;
  moPub.SetInterstitialParameters({});
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
  moPub.RequestInterstitialAd("int-1");
  const auto at = Run(17, "RequestInterstitialAd", [&] { FailInterstitial(); });
  EXPECT_EQ(at.size(), 2u) << "still 1 then 15";
}

// Rewarded shows: which callbacks before close make which result.
TEST_F(Mediation, RewardedResultsComeFromTheCallbacksBeforeClose) {
  struct Case {
    const char* name;
    bool reward, failedToPlay;
    AdResult result;
    const char* event;
  };
  // The result is settled by what arrived before the close: a reward gives REWARD, a failed play
  // gives ERROR, and neither gives CLOSE.
  const Case cases[] = {
      {"reward then close", true, false, AdResult::REWARD, "AD_REW_SHOW_REWARD_Mopub"},
      {"close alone", false, false, AdResult::CLOSE, "AD_REW_SHOW_CLOSE_Mopub"},
      {"failed play then close", false, true, AdResult::ERROR, "AD_REW_SHOW_ERROR_Mopub"},
  };
  std::vector<AdResult> results;
  moPub.OnRewardedVideoShowEvent.AddListener([&](const std::string& unit, const std::string& from, AdResult r) {
    EXPECT_EQ(unit, "rew-1");
    EXPECT_EQ(from, "Revive");
    results.push_back(r);
  });
  sdk.hasRewarded = true;
  // The cases share one adapter, so the second also shows that the reward of the first is
  // forgotten, and the third that a plain close leaves nothing behind.
  for (const Case& c : cases) {
    results.clear();
    analytics.log.calls.clear();
    moPub.ShowRewardedVideo("rew-1", "Revive");
    if (c.reward) sdk.Queue(&MediationCallbacks::rewardedReceivedReward, std::string("rew-1"), std::string("coins"), 1.0f);
    if (c.failedToPlay) sdk.Queue(&MediationCallbacks::rewardedFailedToPlay, std::string("rew-1"), std::string("bad"));
    // The close is queued last because it is what raises the result; the callbacks are delivered
    // in the order they were queued.
    sdk.Queue(&MediationCallbacks::rewardedClosed, std::string("rew-1"));
    EXPECT_TRUE(results.empty()) << c.name << ": callbacks wait for the pump";
    Frame();
    EXPECT_EQ(results, std::vector<AdResult>{c.result}) << c.name;
    EXPECT_TRUE(analytics.log.Has(fmt::format("SendEvent({},[GameAnalytics,Firebase,Facebook])", c.event))) << c.name;
  }
}

TEST_F(Mediation, ARewardedCloseWithNoListenerSendsNothingAndResetsTheResult) {
  sdk.hasRewarded = true;
  moPub.ShowRewardedVideo("rew-1", "Revive");
  sdk.Queue(&MediationCallbacks::rewardedReceivedReward, std::string("rew-1"), std::string("coins"), 1.0f);
  sdk.Queue(&MediationCallbacks::rewardedClosed, std::string("rew-1"));
  // Drops the entries made when the show started, so what is left can only come from the close.
  analytics.log.calls.clear();
  Frame();
  EXPECT_TRUE(analytics.log.calls.empty());
  std::vector<AdResult> results;
  moPub.OnRewardedVideoShowEvent.AddListener([&](const std::string&, const std::string&, AdResult r) { results.push_back(r); });
  // This show gets no reward callback. A REWARD here would have to be left over from the first
  // show, which closed without a listener.
  moPub.ShowRewardedVideo("rew-1", "Revive");
  sdk.Queue(&MediationCallbacks::rewardedClosed, std::string("rew-1"));
  Frame();
  EXPECT_EQ(results, std::vector<AdResult>{AdResult::CLOSE}) << "the earlier reward does not carry over";
}

// No frame runs between the shows and the checks, so both ERROR results have to be raised inside
// the calls themselves and not by a pump.
TEST_F(Mediation, AShowFailingAtTheCallEndsAtOnceWithErrorAndResetsTheUnit) {
  engine::CaptureSink logs;
  std::vector<AdResult> rewarded, interstitial;
  moPub.OnRewardedVideoShowEvent.AddListener([&](const std::string&, const std::string&, AdResult r) { rewarded.push_back(r); });
  moPub.OnInterstitialShowEvent.AddListener([&](const std::string&, AdResult r) { interstitial.push_back(r); });
  moPub.RequestInterstitialAd("int-1");
  // The interstitial is loaded first, so that its return to NONE after the failed show is a real
  // change of status.
  Run(1.5, "RequestInterstitialAd", [&] { sdk.Queue(&MediationCallbacks::interstitialLoaded, std::string("int-1")); });
  Frame();
  sdk.hasRewarded = true;
  sdk.failing["ShowRewardedVideo"] = "player gone";
  sdk.failing["ShowInterstitialAd"] = "player gone";
  moPub.ShowRewardedVideo("rew-1", "Revive");
  moPub.ShowInterstitialAd("int-1");
  EXPECT_EQ(rewarded, std::vector<AdResult>{AdResult::ERROR});
  EXPECT_EQ(interstitial, std::vector<AdResult>{AdResult::ERROR});
  EXPECT_EQ(moPub.InterstitialStatus("int-1"), AdRequestStatus::NONE);
  EXPECT_EQ(moPub.RewardedStatus("rew-1"), AdRequestStatus::NONE);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "MopubAdManager - player gone"));
}

TEST_F(Mediation, EachStartReportsAnalyticsThenAttributionAndSurvivesTheirFailures) {
  sdk.hasRewarded = true;
  analytics.log.calls.clear();
  moPub.ShowRewardedVideo("rew-1", "Revive");
  // Compares the whole log, so it checks the order as well as the content: both reports share one
  // sink, and the analytics entry has to come before the attribution one.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SendEvent(AD_REW_START_Mopub,[GameAnalytics,Firebase,Facebook])",
                                              "Track(rewTok;mediation,mopub,network,na,lineItem,na)"}));
  engine::CaptureSink logs;
  // Makes both reports fail in different ways: the analytics manager is missing and the tracker
  // throws. Each failure is logged on its own, so the first does not prevent the second report
  // from being tried.
  tl::TransportLayer::AnalyticManager = nullptr;
  tracking.failing = true;
  moPub.ShowRewardedVideo("rew-1", "Revive");
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Send Analytic exception - AdManager"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Send App Tracking Analytic exception - AdManager"));
  EXPECT_EQ(std::count(sdk.calls.begin(), sdk.calls.end(), "ShowRewardedVideo(rew-1)"), 2) << "the show goes on";
}

// Stands outside the fixture because SetUp there has already initialized its adapter, and these
// cases need to start from nothing.
TEST(MediationInitialize, WarnsWhenStartedTwiceOrWithoutAUnitAndPassesConsentAsNpa) {
  engine::CaptureSink logs;
  FakeMediationAdSdk sdk;
  tl::Production::MoPubAdManager moPub(sdk);
  moPub.Initialize(nullptr, "", true);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "AnyAdUnitId is null"));
  // Without a unit id the adapter stops before it subscribes to the SDK's callbacks.
  EXPECT_EQ(sdk.subscriptions, 0);
  // A new SDK and adapter for each value, so the second Initialize is not refused as a repeat. The
  // setting is the inverse of consent: true gives "0" and false gives "1".
  for (const bool consent : {true, false}) {
    FakeMediationAdSdk fresh;
    tl::Production::MoPubAdManager m(fresh);
    m.Initialize(nullptr, "u", consent);
    EXPECT_EQ(fresh.subscriptions, 1);
    EXPECT_EQ(fresh.lastConfiguration.mediatedNetworkSettings,
              (packages::sdk::MediationSettings{{"npa", consent ? "0" : "1"}}));
  }
  sdk.initialized = true;
  moPub.Initialize(nullptr, "u", true);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Mopub already initialized"));
  // Covers both attempts on this SDK, the one without a unit and the one after it was marked
  // initialized: neither led to a recorded call.
  EXPECT_TRUE(sdk.calls.empty());
}

}  // namespace
