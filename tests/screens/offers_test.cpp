// The revive and longer-start popups: the countdown, what each ad result
// does, placements that are not theirs, the per-session show counter, and
// the drawn length with its texts.
#include <gtest/gtest.h>

#include <vector>

#include "TransportLayer/TL_AdUtility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/MatchTestScene.h"
#include "progression/DataManager.h"
#include "screens/ReviveScreen.h"
#include "screens/StartOfferScreen.h"
#include "screens/Utils.h"
#include "support/TransportFakes.h"

namespace vorple {
namespace {

using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;

// Drives the revive and longer-start offers inside a full match scene. A test opens an offer
// through the UI controller, then presses one of its buttons or raises an ad result under a
// placement name. After that it steps the scene and reads the screen type, the player and the
// stored counters. The fake ad manager decides whether a Watch click finds an ad, while results
// are raised by the test itself. Spawning and reviving take several frames, so the checks on them
// come after some steps.
constexpr float kDt = 1.0f / 60.0f;

class OffersTest : public ::testing::Test {
 public:
  // Members are built in declaration order, so the fake ads and the facade exist before the scene,
  // and the scene is destroyed before them.
  explicit OffersTest(int reviveDuration = 5)
      : t(0, [reviveDuration](ValuesSettings& s) {
          s.reviveDuration = reviveDuration;
          // The upper bound is excluded, so 15 to 16 leaves 15 as the only possible draw and the
          // offer tests can expect exact texts.
          s.offerMinLength = 15;
          s.offerMaxLength = 16;
          s.characterLength = 10;
        }) {
    t.Step();  // creation and first frames
  }

  ReviveScreen& Revive() { return *t.ui->reviveScreen; }
  StartOfferScreen& Offer() { return *t.ui->startOfferScreen; }
  UIScreenType Screen() const { return t.ui->CurrentScreenType(); }
  void Result(const char* from, AdResult r) { TL_AdUtility::OnRewardedAdWatched.Invoke("unit", from, r); }
  // Plays until the player is on the arena (the spawn runs over frames).
  void PlayUntilSpawned() {
    // The cap of 120 frames ends the loop if the player never spawns. The assert then fails the
    // test but returns only from this helper, so the caller's remaining lines still run.
    for (int i = 0; i < 120 && !t.player->Alive(); ++i) t.Step();
    ASSERT_TRUE(t.player->Alive());
  }

  testing_support::FakeAdManager ads;
  testing_support::ScopedFacade facade{&ads};
  testing::MatchTestScene t;
};

TEST_F(OffersTest, ReviveCountsDownEverySecondThenOpensTheDeathScreen) {
  t.ui->OpenRevive();
  std::vector<std::string> labels;
  for (int frame = 0; frame < 60 * 5 + 5 && Screen() == UIScreenType::Revive; ++frame) {
    // Recording before the step catches the text set on opening, and storing only changes turns
    // about 300 frames into five entries.
    if (labels.empty() || labels.back() != Revive().WaitText->text) labels.push_back(Revive().WaitText->text);
    t.Step();
    // At index 297 the scene has made 298 steps, just under five seconds, so the screen must still
    // be up.
    if (frame == 60 * 5 - 3) {
      EXPECT_EQ(Screen(), UIScreenType::Revive) << "expired early";
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"tap in 5 seconds", "tap in 4 seconds", "tap in 3 seconds",
                                              "tap in 2 seconds", "tap in 1 seconds"}));
  EXPECT_EQ(Screen(), UIScreenType::Dead);
}

class ZeroReviveTest : public OffersTest {
 public:
  ZeroReviveTest() : OffersTest(0) {}
};

TEST_F(ZeroReviveTest, AZeroDurationExpiresAtOnceWithoutACountdownText) {
  Revive().WaitText->text = "untouched";
  t.ui->OpenRevive();
  // No step comes between opening and this check, so the change of screen must happen inside
  // OpenRevive itself.
  EXPECT_EQ(Screen(), UIScreenType::Dead);
  EXPECT_EQ(Revive().WaitText->text, "untouched");
}

TEST_F(OffersTest, ReviveResultsDecideBetweenTheRevivedMatchAndTheDeathScreen) {
  struct Case {
    AdResult result;
    bool revived;
  } cases[] = {{AdResult::CLOSE, false}, {AdResult::ERROR, false}, {AdResult::NONE, false}, {AdResult::REWARD, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The cases share one scene and the total carries over, so each one compares with the count it
    // started from.
    const int revives = DataManager::TotalReviveCount();
    t.ui->OpenRevive();
    Result("Revive", c.result);
    t.Step(30);
    EXPECT_EQ(DataManager::TotalReviveCount(), revives + (c.revived ? 1 : 0));
    EXPECT_EQ(t.gm->Revive(), c.revived);
    EXPECT_NE(Screen(), UIScreenType::Revive);
    if (!c.revived) {
      EXPECT_EQ(Screen(), UIScreenType::Dead);
    }
  }
}

TEST_F(OffersTest, OtherPlacementsAndResultsAfterHidingAreIgnored) {
  t.ui->OpenRevive();
  for (const char* other : {"TrySkin", "RewardedSkin", "StartLonger"}) Result(other, AdResult::REWARD);
  EXPECT_EQ(Screen(), UIScreenType::Revive);
  EXPECT_EQ(DataManager::TotalReviveCount(), 0);

  t.ui->OpenStartOffer();
  for (const char* other : {"TrySkin", "RewardedSkin", "Revive"}) Result(other, AdResult::CLOSE);
  t.Step(30);
  EXPECT_EQ(Screen(), UIScreenType::StartOffer);
  EXPECT_FALSE(t.player->Alive());

  t.ui->OpenMenu();
  // The placement is the offer's own this time, but the menu has replaced the offer, so the reward
  // must neither start a match nor count.
  Result("StartLonger", AdResult::REWARD);
  t.Step(30);
  EXPECT_FALSE(t.player->Alive());
  EXPECT_EQ(DataManager::TotalStartLongerCount(), 0);
}

TEST_F(OffersTest, WatchWithNoAdReadyAnyMoreOpensTheDeathScreen) {
  ads.rewardedReady = false;
  t.ui->OpenRevive();
  Revive().WatchButton->onClick.Invoke();
  EXPECT_EQ(Screen(), UIScreenType::Dead);
  // Six seconds outlast the five-second countdown, so one still running would have moved WaitTime
  // away from 5.
  t.Step(60 * 6);
  EXPECT_EQ(Revive().WaitTime(), 5.0f) << "the countdown stopped at Watch";
}

TEST_F(OffersTest, WatchWithAnAdShowsItsOwnPlacementAndTheRewardRevives) {
  ads.rewardedReady = true;
  t.ui->OpenRevive();
  Revive().WatchButton->onClick.Invoke();
  EXPECT_TRUE(ads.log.Has("ShowRewardedVideo(rew-unit,Revive)"));
  Result("Revive", AdResult::REWARD);  // the facade's answer, as the service root passes it on
  t.Step(30);
  EXPECT_EQ(DataManager::TotalReviveCount(), 1);
  EXPECT_TRUE(t.gm->Revive());
}

TEST_F(OffersTest, TheShowCounterStartsAtOneInEachSession) {
  t.ui->OpenRevive();
  EXPECT_EQ(Revive().ShowPopupCounter(), 1);
  t.ui->OpenMenu();
  t.ui->OpenRevive();
  EXPECT_EQ(Revive().ShowPopupCounter(), 2);
  // A new session number restarts the count at one, although the screen object is the same.
  Utils::SetSessionCount(Utils::SessionCount() + 1);
  t.ui->OpenMenu();
  t.ui->OpenRevive();
  EXPECT_EQ(Revive().ShowPopupCounter(), 1);

  t.ui->OpenStartOffer();
  EXPECT_EQ(Offer().ShowPopupCounter(), 1);
}

TEST_F(OffersTest, TheStartOfferDrawsFromItsRangeAndARewardStartsThatLong) {
  t.ui->OpenStartOffer();
  EXPECT_EQ(Offer().Length(), 15);  // [15, 16)
  EXPECT_EQ(Offer().longLengthText->text, "15m");
  EXPECT_EQ(Offer().shortLengthText->text, "10m");
  // The gain is measured against the normal length: (15 - 10) / 10 is 50 percent.
  EXPECT_EQ(Offer().percentageText->text, "%50 Longer");
  Result("StartLonger", AdResult::REWARD);
  PlayUntilSpawned();
  EXPECT_EQ(t.player->TailLength(), 15);
  EXPECT_EQ(DataManager::TotalStartLongerCount(), 1);
}

TEST_F(OffersTest, TheStartOfferFallsBackToANormalStart) {
  struct Case {
    const char* what;
    std::function<void(OffersTest&)> act;
  } cases[] = {
      {"closed", [](OffersTest& f) { f.Offer().CloseButton->onClick.Invoke(); }},
      {"ad closed early", [](OffersTest& f) { f.Result("StartLonger", AdResult::CLOSE); }},
      {"ad failed", [](OffersTest& f) { f.Result("StartLonger", AdResult::ERROR); }},
      {"no ad ready", [](OffersTest& f) { f.Offer().WatchButton->onClick.Invoke(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.ui->OpenStartOffer();
    c.act(*this);
    PlayUntilSpawned();
    EXPECT_EQ(t.player->TailLength(), 10);
    EXPECT_EQ(DataManager::TotalStartLongerCount(), 0);
    // PlayUntilSpawned returns at once for a living player, so each round puts this one away
    // before the next offer opens.
    t.player->Object().Parent()->SetActive(false);
    t.gm->ShowDeadScreen(0.0f);
    t.Step(5);
  }
}

TEST(LongerText, ShowsTheGainInTheDefaultNumberFormat) {
  EXPECT_EQ(LongerText(15, 10), "%50 Longer");
  // (40 - 30) / 30 is 33.33333 percent in seven significant digits, while whole results such as 50
  // and 0 print no decimals.
  EXPECT_EQ(LongerText(40, 30), "%33.33333 Longer");
  EXPECT_EQ(LongerText(10, 10), "%0 Longer");
}

}  // namespace
}  // namespace vorple
