// The watch-ads and try popups of the skins screen, with the ad results
// raised by the test as the ad layer would raise them.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UtcDateText.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/PlayerCharacter.h"
#include "match/Values.h"
#include "progression/ScoreManager.h"
#include "screens/SkinsTestScene.h"
#include "screens/CongratsScreen.h"

namespace vorple {
namespace {

using namespace std::chrono;
using engine::Key;
using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;
using testing::SkinsTestScene;

// Exercises the two ad popups of the skins screen in a shared test scene with a manual clock and
// fake ads. Each fixture starts the scene, opens the skins screen and keeps a pointer to its
// popup; tests then tap an item, press the popup's button and raise the ad result themselves.
// Counters and window starts are stored per skin, so they survive closing the popup. Visibility is
// judged through the whole hierarchy, and a null pointer counts as not shown.
bool Shown(engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
bool Shown(engine::Component* c) { return c && c->Object().ActiveInHierarchy(); }

struct WatchPopup : ::testing::Test {
  SkinsTestScene t;
  RewardedSkinPopup* popup = nullptr;

  void SetUp() override {
    t.Start();
    t.prefs.SetInt(t.Collection().newSkinAddedTag, 1);
    t.ads.rewardedReady = true;
    t.OpenSkins();
    popup = t.Screen().rewardedSkinPopup;
  }
  // The argument is the item's place on the open page, while counters and dates use the store
  // index: item 6 here is skin 8, and item 11 on the Christmas page is skin 14.
  void Open(int item) {
    t.Tap(item);
    t.Selector().watchAdButton->onClick.Invoke();
    t.Step();
  }
  // The click alone pays nothing; the counter moves when the reward arrives under the popup's own
  // placement.
  void WatchAndPay() {
    popup->WatchAdButton->onClick.Invoke();
    SkinsTestScene::Reward("RewardedSkin", AdResult::REWARD);
  }
};

TEST_F(WatchPopup, OneAdPerWindowAndTheCounterSurvivesWindows) {
  Open(6);  // Watch3: 3 ads, a 24-hour window
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(popup->ConditionRemaining->text, "(0/3)");
  EXPECT_TRUE(Shown(popup->WatchAdButton));
  EXPECT_FALSE(Shown(popup->NoVideoMessage) || Shown(popup->CountdownMessage));

  WatchAndPay();
  EXPECT_EQ(popup->ConditionRemaining->text, "(1/3)");
  // Half a second into a 24-hour window, 23:59:59.5 remains, and the text drops the fraction.
  t.clock.Advance(milliseconds(500));
  t.Step();
  EXPECT_TRUE(Shown(popup->CountdownMessage));
  EXPECT_FALSE(Shown(popup->WatchAdButton));
  EXPECT_EQ(popup->Countdown->text, "23:59:59");
  // What is stored is the moment the window began, not its end or the time left.
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCountdown(8), "01/01/2026 00:00:00");

  popup->CloseButton->onClick.Invoke();
  // Time runs on while the popup is closed: 24 hours less 5 hours and half a second shows as
  // 18:59:59.
  t.clock.Advance(hours{5});
  Open(6);
  EXPECT_TRUE(Shown(popup->CountdownMessage)) << "the window still runs after reopening";
  EXPECT_FALSE(Shown(popup->WatchAdButton));
  EXPECT_EQ(popup->Countdown->text, "18:59:59");

  // Now 24 hours and half a second have passed, so the window is over and its stored start goes
  // back to "None".
  t.clock.Advance(hours{19});
  t.Step();
  EXPECT_FALSE(Shown(popup->CountdownMessage));
  EXPECT_TRUE(Shown(popup->NoVideoMessage));
  EXPECT_FALSE(Shown(popup->WatchAdButton)) << "the button waits for the next opening";
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCountdown(8), "None");

  popup->CloseButton->onClick.Invoke();
  Open(6);
  EXPECT_TRUE(Shown(popup->WatchAdButton));
  WatchAndPay();
  EXPECT_EQ(popup->ConditionRemaining->text, "(2/3)");
  EXPECT_FALSE(SkinStoreManager::SkinStore()[8].Opened());
}

TEST_F(WatchPopup, OnlyARewardOfItsOwnPlacementPays) {
  Open(6);
  popup->WatchAdButton->onClick.Invoke();
  SkinsTestScene::Reward("TrySkin", AdResult::REWARD);
  SkinsTestScene::Reward("Revive", AdResult::REWARD);
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCounter(8), 0);
  SkinsTestScene::Reward("RewardedSkin", AdResult::CLOSE);
  EXPECT_FALSE(Shown(popup)) << "an ad closed early closes the offer";
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCounter(8), 0);
  // The placement is right, but the popup was closed by the result before, so the counter must
  // stay at zero.
  SkinsTestScene::Reward("RewardedSkin", AdResult::REWARD);
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCounter(8), 0) << "a closed popup hears nothing";
}

TEST_F(WatchPopup, NoAdShowsTheMessageAndTheWatchActionCloses) {
  t.ads.rewardedReady = false;
  Open(6);
  EXPECT_TRUE(Shown(popup->NoVideoMessage));
  EXPECT_FALSE(Shown(popup->WatchAdButton));
  // The button is hidden without an ad, so the handler is called directly to cover a click that
  // finds nothing to show.
  popup->Handle_WatchClick();
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(RewardedSkinPopup::RewardedSkinCounter(8), 0);
}

TEST_F(WatchPopup, TheAdThatReachesTheLimitUnlocksAndAnnounces) {
  // Starting at three of four means a single ad reaches the limit, with no waiting for windows.
  RewardedSkinPopup::SetRewardedSkinCounter(14, 3);
  t.Collection().OpenSkinPage(SkinPageType::Christmas);
  Open(11);  // Watch4: the fourth ad
  EXPECT_EQ(popup->ConditionRemaining->text, "(3/4)");
  WatchAndPay();
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Congrats);
  // Every locked WatchAd skin whose limit this counter reached opens with it
  // (Watch3 too), in item order, the first shown at once; the last one is worn.
  EXPECT_EQ(t.Ui().congratsScreen->currentIndex, 8);
  EXPECT_EQ(t.Collection().IndexList, (std::vector<int>{14}));
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 14);
}

TEST_F(WatchPopup, LongWindowsShowTotalHoursAndUnreadableStartsRunNoWindow) {
  RewardedSkinPopup::SetRewardedSkinCountdown(14, engine::FormatUtcDateTime(t.clock.UtcNow()));
  // One second into a 36-hour window leaves 35:59:59; the hours are not split into days.
  t.clock.Advance(seconds(1));
  t.Collection().OpenSkinPage(SkinPageType::Christmas);
  Open(11);  // a 36-hour window
  EXPECT_EQ(popup->Countdown->text, "35:59:59");
  popup->CloseButton->onClick.Invoke();

  RewardedSkinPopup::SetRewardedSkinCounter(8, 2);
  RewardedSkinPopup::SetRewardedSkinCountdown(8, "yesterday");
  // The sink has to exist before the popup opens, since opening is what reads the bad date and
  // logs the warning.
  engine::CaptureSink log;
  t.Collection().OpenSkinPage(SkinPageType::Regular);
  Open(6);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RewardedSkinCountdown8"));
  EXPECT_TRUE(Shown(popup->WatchAdButton));
  EXPECT_EQ(popup->ConditionRemaining->text, "(2/3)") << "the counter is kept";
}

TEST_F(WatchPopup, EscapeClosesThePopupAndKeysReachItsButton) {
  Open(6);
  t.Press(Key::Down);
  EXPECT_EQ(t.Screen().Focus().Current(), popup->WatchAdButton);
  t.Press(Key::Escape);
  EXPECT_FALSE(Shown(popup));
  // Escape is used up by the popup and does not also leave the skins screen.
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Skins) << "the screen stays";
}

struct TryPopup : ::testing::Test {
  SkinsTestScene t;
  TrySkinPopup* popup = nullptr;

  void SetUp() override {
    t.Start();
    t.prefs.SetInt(t.Collection().newSkinAddedTag, 1);
    t.OpenSkins();
    popup = t.Screen().trySkinPopup;
  }
  void Try(int item) {
    t.Tap(item);
    t.Selector().tryButton->onClick.Invoke();
  }
  // Two frames beyond the spin's length make sure its end has been handled.
  void Spin() { t.Step(static_cast<int>(TrySkinPopup::kSpinSeconds * 60) + 2); }
  // The clip's name tells which kind of try the popup chose: "SpinFree" or "SpinAd".
  std::string_view Clip() { return popup->SpinAnim->GetCurrentStateInfo(0).name; }
  const std::string& Worn() { return GameManager::Instance()->Player()->GetSkinObject().name; }
};

TEST_F(TryPopup, FirstTryIsFreeEvenWithAnAdAndTheSelectionStays) {
  t.ads.rewardedReady = true;
  Try(1);
  EXPECT_TRUE(Shown(popup));
  EXPECT_EQ(Clip(), "SpinFree");
  Spin();
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Game);
  // The match needs some frames to spawn the player before the worn skin can be read.
  t.Step(120);
  EXPECT_EQ(Worn(), "Kill5");
  // The tried skin is worn for the match only through the player; the stored selection is still
  // skin 0.
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 0);
}

TEST_F(TryPopup, LaterTriesWatchAnAdFirstAndOnlyARewardStartsTheMatch) {
  // Marks the free first try as used, so an available ad now has to be watched.
  TrySkinPopup::SetTryButtonClicked(true);
  t.ads.rewardedReady = true;
  Try(2);
  EXPECT_EQ(Clip(), "SpinAd");
  Spin();
  // The end of the spin doesn't start the match here; the popup stays up until a result for its
  // own placement arrives.
  EXPECT_TRUE(popup->WaitingForAd());
  SkinsTestScene::Reward("RewardedSkin", AdResult::REWARD);
  EXPECT_TRUE(Shown(popup)) << "another placement's result is not ours";
  SkinsTestScene::Reward("TrySkin", AdResult::CLOSE);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Skins) << "no match after a closed ad";

  Try(2);
  Spin();
  SkinsTestScene::Reward("TrySkin", AdResult::REWARD);
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Game);
}

TEST_F(TryPopup, WithoutAnAdEveryTryIsFree) {
  TrySkinPopup::SetTryButtonClicked(true);
  Try(2);
  EXPECT_EQ(Clip(), "SpinFree");
  Spin();
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Game);

  // An ad that went away during the spin leaves nothing to watch: free too.
  t.Ui().OpenSkins();
  t.Step();
  t.ads.rewardedReady = true;
  Try(2);
  // The ad was there when the spin was chosen but is gone when it ends, so the popup must check
  // again at that point.
  t.ads.rewardedReady = false;
  Spin();
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Game);
}

TEST_F(TryPopup, EscapeClosesItWhileItWaitsForItsAd) {
  TrySkinPopup::SetTryButtonClicked(true);
  t.ads.rewardedReady = true;
  Try(2);
  Spin();
  ASSERT_TRUE(popup->WaitingForAd());
  t.Press(Key::Escape);
  EXPECT_FALSE(Shown(popup));
  // A reward that comes after Escape must not start a match, because the closed popup no longer
  // acts on results.
  SkinsTestScene::Reward("TrySkin", AdResult::REWARD);
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Skins);
}

}  // namespace
}  // namespace vorple
