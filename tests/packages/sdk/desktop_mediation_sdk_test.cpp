// The desktop mediation SDK over the shared ad player: seeded loads with the
// no-fill text, callbacks raised only by the pump, and each show's callbacks
// in the order the adapter relies on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/DesktopMediationAdSdk.h"

namespace {

using namespace packages::sdk;

// Each test owns a scene with one ad player on a canvas, an SDK over that player, and the list of
// callbacks heard so far as text such as "rewardedClosed(rew-1)". Comparing the whole list checks
// names, arguments, order and the absence of extra callbacks at once.
struct DesktopMediation : ::testing::Test {
  static constexpr float dt = 1.0f / 60.0f;
  engine::Scene scene{1};
  engine::Input input;
  double now = 0;
  AdPlayer* player = nullptr;
  std::unique_ptr<DesktopMediationAdSdk> sdk;
  std::vector<std::string> heard;

  void SetUp() override {
    auto& canvas = engine::ui::CreateCanvas(scene, "Ads");
    player = &canvas.Object().AddComponent<AdPlayer>(5);
    player->input = &input;
    scene.Step(dt);
    // The SDK reads time through this lambda, so load, expiry and show times depend on now, which
    // moves only in Seconds, and never on the real clock.
    sdk = std::make_unique<DesktopMediationAdSdk>(player, [this] { return now; }, 9);
    MediationCallbacks cb;
    // Both helpers return a closure that keeps the pointer what, not a copy of the text. That
    // holds because callers pass string literals, which outlive the SDK.
    auto unit = [this](const char* what) { return [this, what](const std::string& u) { heard.push_back(fmt::format("{}({})", what, u)); }; };
    auto text = [this](const char* what) {
      return [this, what](const std::string& u, const std::string& e) { heard.push_back(fmt::format("{}({},{})", what, u, e)); };
    };
    cb.initialized = unit("initialized");
    cb.interstitialLoaded = unit("interstitialLoaded");
    cb.interstitialFailed = text("interstitialFailed");
    cb.interstitialShown = unit("interstitialShown");
    cb.interstitialDismissed = unit("interstitialDismissed");
    cb.interstitialExpired = unit("interstitialExpired");
    cb.rewardedLoaded = unit("rewardedLoaded");
    cb.rewardedFailed = text("rewardedFailed");
    cb.rewardedShown = unit("rewardedShown");
    cb.rewardedFailedToPlay = text("rewardedFailedToPlay");
    // The reward's second text and its amount are dropped here, so no test in this fixture checks
    // them.
    cb.rewardedReceivedReward = [this](const std::string& u, const std::string&, float) { heard.push_back(fmt::format("reward({})", u)); };
    cb.rewardedClosed = unit("rewardedClosed");
    // Subscribing comes before InitializeSdk so that the initialized callback has a listener when
    // the first pump raises it.
    sdk->SubscribeEvents(std::move(cb));
    MediationSdkConfiguration start;
    start.adUnitId = "rew-1";
    sdk->InitializeSdk(start);
    EXPECT_TRUE(heard.empty());
    // Exactly one frame, since dt / dt + 0.5 truncates to 1, and one pump is enough to deliver
    // initialization.
    Seconds(dt);
    EXPECT_EQ(heard, std::vector<std::string>{"initialized(rew-1)"});
    heard.clear();
  }
  // Rounds to whole frames, so 2.1 s is 126 of them. The pump runs before now advances, so the
  // last pump of a call sees a time one frame short of its end: Seconds(0.9) pumps up to 53/60 s.
  // Waits that must cover a deadline therefore need some slack beyond it.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / dt + 0.5); ++i) {
      sdk->Pump();
      input.BeginFrame();
      scene.Step(dt);
      now += dt;
    }
  }
};

TEST_F(DesktopMediation, EachRequestSettlesOnceWithinItsLoadTimeAndNoFillNamesTheUnit) {
  // A fill of 0 makes the request end in the no-fill answer whatever the random draw gives,
  // leaving only the load time between 1 and 2 s open.
  sdk->interstitial.fill = 0.0;
  sdk->interstitial.loadMin = 1.0;
  sdk->interstitial.loadMax = 2.0;
  ASSERT_TRUE(sdk->RequestInterstitialAd("int-1", "", "").ok);
  EXPECT_FALSE(sdk->RequestInterstitialAd("int-1", "", "").ok) << "one load per unit at a time";
  EXPECT_TRUE(heard.empty()) << "nothing inside the call";
  Seconds(0.9);
  EXPECT_TRUE(heard.empty());
  // Together with the 0.9 s above this makes 2.1 s, past the longest load time of 2 s, while the
  // first wait stopped short of the shortest.
  Seconds(1.2);
  EXPECT_EQ(heard, std::vector<std::string>{"interstitialFailed(int-1,No ads found for ad unit int-1)"});
  sdk->interstitial.fill = 1.0;
  // With fill at 1 the no-fill answer is ruled out, so the error text can only come from
  // errorRate. The same unit can be requested again because its failed load has ended.
  sdk->interstitial.errorRate = 1.0;
  heard.clear();
  sdk->RequestInterstitialAd("int-1", "", "");
  Seconds(2.1);
  EXPECT_EQ(heard, std::vector<std::string>{"interstitialFailed(int-1,Network error)"});
}

TEST_F(DesktopMediation, ARewardedAdPaysOnlyWhenItsCountdownEndsAndEndsWithClosed) {
  sdk->rewarded.rewardSeconds = 3;
  // Long enough that expiry cannot interfere with either round.
  sdk->rewarded.expireSeconds = 100;
  for (const bool watch : {true, false}) {
    heard.clear();
    sdk->RequestRewardedVideo("rew-1", 0, 0);
    Seconds(2.1);
    ASSERT_TRUE(sdk->HasRewardedVideo("rew-1").value);
    ASSERT_TRUE(sdk->ShowRewardedVideo("rew-1").ok);
    EXPECT_TRUE(player->IsShowing());
    // 3.2 s outlasts the 3 s countdown and earns the reward; 1.0 s closes the ad before it.
    Seconds(watch ? 3.2 : 1.0);
    player->Close();
    // Closing only acts on the player; the closed callback still needs a pump to reach the list.
    Seconds(2 * dt);
    const std::vector<std::string> want =
        watch ? std::vector<std::string>{"rewardedLoaded(rew-1)", "rewardedShown(rew-1)", "reward(rew-1)", "rewardedClosed(rew-1)"}
              : std::vector<std::string>{"rewardedLoaded(rew-1)", "rewardedShown(rew-1)", "rewardedClosed(rew-1)"};
    EXPECT_EQ(heard, want) << (watch ? "watched" : "skipped");
    // The second round depends on this too: the unit must be free again for its new request to
    // load.
    EXPECT_FALSE(sdk->HasRewardedVideo("rew-1").value) << "a shown ad is used up";
  }
}

TEST_F(DesktopMediation, AFailedPlayIsFollowedByClosedAndLoadedAdsExpire) {
  sdk->rewarded.showFailRate = 1.0;
  sdk->interstitial.expireSeconds = 1.0;
  // Equal bounds fix the load at 2 s, so the expiry falls about 3 s after the request: after the
  // list is cleared at 2.1 s and inside the 1.2 s wait that follows.
  sdk->interstitial.loadMin = sdk->interstitial.loadMax = 2.0;
  sdk->RequestRewardedVideo("rew-1", 0, 0);
  sdk->RequestInterstitialAd("int-1", "", "");
  Seconds(2.1);
  heard.clear();
  // The call itself succeeds even though the play fails; the failure is reported only through
  // callbacks, and the overlay never opens.
  ASSERT_TRUE(sdk->ShowRewardedVideo("rew-1").ok);
  EXPECT_FALSE(player->IsShowing());
  Seconds(1.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewardedShown(rew-1)", "rewardedFailedToPlay(rew-1,Network error)",
                                             "rewardedClosed(rew-1)", "interstitialExpired(int-1)"}));
  EXPECT_FALSE(sdk->ShowInterstitialAd("int-1").ok) << "an expired ad cannot be shown";
}

// Where nobody watches, the viewer answers the overlay: each ad still ends
// with the callbacks a person's answer would bring, and a failing viewer's
// interstitial fails at the call (the SDK has no later failure for it).
TEST_F(DesktopMediation, TheViewerAnswersEachShowAsAPersonWould) {
  sdk->rewarded.rewardSeconds = 2;
  sdk->interstitial.closeAfterSeconds = 1;
  // The rounds share one fixture, so each must leave the player idle and the units free for the
  // next. The flag says whether the interstitial opens at all, which is false only for the failing
  // viewer.
  const struct {
    AdViewer viewer;
    std::vector<std::string> rewarded;
    bool interstitialShows;
  } cases[] = {
      {AdViewer::Watch, {"rewardedShown(rew-1)", "reward(rew-1)", "rewardedClosed(rew-1)"}, true},
      {AdViewer::Skip, {"rewardedShown(rew-1)", "rewardedClosed(rew-1)"}, true},
      {AdViewer::Fail, {"rewardedShown(rew-1)", "rewardedFailedToPlay(rew-1,Network error)", "rewardedClosed(rew-1)"}, false},
  };
  for (const auto& c : cases) {
    player->viewer = c.viewer;
    sdk->RequestRewardedVideo("rew-1", 0, 0);
    sdk->RequestInterstitialAd("int-1", "", "");
    // Both ads load here, and the interstitial then has to stay loaded through the 2.5 s of the
    // rewarded show.
    Seconds(2.1);
    heard.clear();
    ASSERT_TRUE(sdk->ShowRewardedVideo("rew-1").ok);
    // Longer than the 2 s countdown, so the viewer's whole answer is in the list. The 1.5 s
    // further down does the same for the interstitial's 1 s.
    Seconds(2.5);
    EXPECT_EQ(heard, c.rewarded);
    heard.clear();
    EXPECT_EQ(sdk->ShowInterstitialAd("int-1").ok, c.interstitialShows);
    Seconds(1.5);
    const std::vector<std::string> shown = {"interstitialShown(int-1)", "interstitialDismissed(int-1)"};
    // After a refused show the list must stay empty: the return value is the only report.
    EXPECT_EQ(heard, c.interstitialShows ? shown : std::vector<std::string>());
    EXPECT_FALSE(player->IsShowing());
  }
}

TEST_F(DesktopMediation, TheOverlayNamesTheNetworkAndTheUnit) {
  sdk->RequestInterstitialAd("int-7", "", "");
  Seconds(2.1);
  ASSERT_TRUE(sdk->ShowInterstitialAd("int-7").ok);
  // Found by object name, so renaming that object in the overlay breaks this test. The lookup
  // comes after the show and must succeed before the text is read.
  engine::SceneObject* line = scene.Find("Placement");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<engine::ui::Text>()->text, "Interstitial - Desktop mediation - int-7");
  Seconds(5.1);
  player->Close();
  Seconds(2 * dt);
  EXPECT_EQ(heard.back(), "interstitialDismissed(int-7)");
}

}  // namespace
