// The unlock rules, the daily-play counter and the selection, on the skins
// screen the program builds.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/UtcDateText.h"
#include "progression/DataManager.h"
#include "progression/RecordKeys.h"
#include "progression/ScoreManager.h"
#include "screens/SkinsTestScene.h"
#include "screens/CongratsScreen.h"

namespace vorple {
namespace {

using namespace std::chrono;
using testing::SkinsTestScene;

// Builds a UTC time from a calendar date and an hour, noon unless given: At(2026, 3, 4, 23) is
// 23:00 on 4 March 2026. The date must exist in the calendar, as nothing here checks it.
sys_seconds At(int y, unsigned m, unsigned d, int h = 12) {
  return sys_days{year{y} / month{m} / day{d}} + hours{h};
}

TEST(SkinCollection, FreshInstallWearsSkinZeroAndCountsTheFirstDayOnce) {
  SkinsTestScene t;
  t.Start();
  EXPECT_EQ(SkinCollection::SelectedItemIndex(), 0);
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 0);
  // Skin 2 belongs to the colour set on item 0, while skin 3 needs 5 kills and stays locked.
  EXPECT_TRUE(SkinStoreManager::SkinStore()[2].Opened()) << "a colour set opens all its colours";
  EXPECT_FALSE(SkinStoreManager::SkinStore()[3].Opened());
  EXPECT_EQ(t.Collection().newSkinAddedTag, std::string("SkinsScreenOpened_") + std::string(t.app.Version()));
  EXPECT_TRUE(t.Collection().isNewSkinAdded);
  // Called twice on the same clock day: the second call must leave the counter at 1.
  t.Collection().DailyPlayCalculation();
  t.Collection().DailyPlayCalculation();
  EXPECT_EQ(DataManager::ConsecutiveDailyPlay(), 1);
  EXPECT_EQ(DataManager::LastDailyPlayDate(), "01/01/2026 00:00:00");
}

// What counts is the change of date, not the hours between. From 23:00 on 31 January to 00:00 on 1
// February is one hour and gives 2, while 00:00 to 23:00 on 4 March is 23 hours and stays at 1.
// Going back a day adds nothing.
TEST(SkinCollection, DailyPlayCountsEachNewUtcCalendarDay) {
  struct Case {
    const char* what;
    sys_seconds first, second;
    int expected;
  } const cases[] = {
      {"same day", At(2026, 3, 4, 0), At(2026, 3, 4, 23), 1},
      {"31 Jan -> 1 Feb", At(2026, 1, 31, 23), At(2026, 2, 1, 0), 2},
      {"31 Dec -> 1 Jan", At(2025, 12, 31, 22), At(2026, 1, 1, 1), 2},
      {"a clock set back", At(2026, 5, 2), At(2026, 5, 1), 1},
  };
  for (const Case& c : cases) {
    SkinsTestScene t;
    // Set before Start, so the start-up steps already see the first date.
    t.clock.Set(c.first);
    t.Start();
    t.Collection().DailyPlayCalculation();
    t.clock.Set(c.second);
    t.Collection().DailyPlayCalculation();
    EXPECT_EQ(DataManager::ConsecutiveDailyPlay(), c.expected) << c.what;
  }
}

TEST(SkinCollection, UnreadableLastPlayDateIsLoggedAndReadAsAFirstDay) {
  SkinsTestScene t;
  t.Start();
  DataManager::SetConsecutiveDailyPlay(4);
  DataManager::SetLastDailyPlayDate("2026-01-01T00:00:00 (local)");
  // Created after Start, so the warning looked for comes from the call below and not from
  // start-up.
  engine::CaptureSink log;
  t.Collection().DailyPlayCalculation();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LastDailyPlayDate"));
  EXPECT_EQ(DataManager::ConsecutiveDailyPlay(), 4) << "the days already earned are kept";
  EXPECT_EQ(DataManager::LastDailyPlayDate(), "01/01/2026 00:00:00");
  // The unreadable date was replaced with the current day, so a day later the count goes on from
  // the kept 4 to 5.
  t.clock.Advance(hours{24});
  t.Collection().DailyPlayCalculation();
  EXPECT_EQ(DataManager::ConsecutiveDailyPlay(), 5);
}

TEST(SkinCollection, EachConditionUnlocksAtItsLimitAndNotOneBelow) {
  // The skin numbers are positions in kSkinsFixture, and each pair of values sits around that
  // skin's limit there. Survive uses 59.9 to show that a time isn't rounded up to 60. Score is
  // measured by the best tail length, 39 against 40, and not by the best score.
  struct Case {
    const char* what;
    int skin;
    void (*below)();
    void (*at)();
  } const cases[] = {
      {"Kill", 3, [] { ScoreManager::SetBestKill(4); }, [] { ScoreManager::SetBestKill(5); }},
      {"Survive 59.9 / 60.9", 4, [] { ScoreManager::SetBestSurviveTime(59.9f); },
       [] { ScoreManager::SetBestSurviveTime(60.9f); }},
      {"TotalKill", 5, [] { ScoreManager::SetTotalKillCount(499); }, [] { ScoreManager::SetTotalKillCount(500); }},
      {"DailyPlay", 6, [] { DataManager::SetConsecutiveDailyPlay(2); }, [] { DataManager::SetConsecutiveDailyPlay(3); }},
      {"ComeBackTomorrow", 7, [] { DataManager::SetConsecutiveDailyPlay(1); },
       [] { DataManager::SetConsecutiveDailyPlay(2); }},
      {"Score", 10, [] { ScoreManager::SetBestTailLength(39); }, [] { ScoreManager::SetBestTailLength(40); }},
  };
  for (const Case& c : cases) {
    // A new scene brings its own store, so records and unlocks from one condition can't satisfy
    // the next.
    SkinsTestScene t;
    t.Start();
    c.below();
    t.Collection().CheckItems(false);
    EXPECT_FALSE(SkinStoreManager::SkinStore()[static_cast<size_t>(c.skin)].Opened()) << c.what;
    c.at();
    t.Collection().CheckItems(false);
    EXPECT_TRUE(SkinStoreManager::SkinStore()[static_cast<size_t>(c.skin)].Opened()) << c.what;
    // Unlocking selects; both Kill 5 skins open together, the later tile last.
    EXPECT_EQ(SkinCollection::SelectedSkinIndex(), c.skin == 3 ? 11 : c.skin) << c.what;
  }
}

// Skin 8 has a limit of 3 watched ads. Huge kill and daily records don't open it in the ordinary
// pass, and the offer opens it at a count of 3 but not at 2.
TEST(SkinCollection, WatchAdSkinsOpenOnlyThroughTheirOffer) {
  SkinsTestScene t;
  t.Start();
  ScoreManager::SetBestKill(1000000);
  ScoreManager::SetTotalKillCount(1000000);
  DataManager::SetConsecutiveDailyPlay(1000000);
  t.Collection().CheckItems(false);
  EXPECT_FALSE(SkinStoreManager::SkinStore()[8].Opened());
  t.Collection().Check4RewardedSkin(SkinCondition::WatchAd, 2);
  EXPECT_FALSE(SkinStoreManager::SkinStore()[8].Opened());
  t.Collection().Check4RewardedSkin(SkinCondition::WatchAd, 3);
  EXPECT_TRUE(SkinStoreManager::SkinStore()[8].Opened());
}

TEST(SkinCollection, UnlocksOfOnePassQueueInItemOrderAndTheLastIsSelected) {
  SkinsTestScene t;
  t.Start();
  ScoreManager::SetBestKill(5);
  t.Collection().CheckItems(false);
  // The queue holds skin indices, while the selection also keeps an item index: skin 3 is on item
  // 1 and skin 11 on item 9. The colours that are open from the start don't add to the unlocked
  // count.
  EXPECT_EQ(t.Collection().IndexList, (std::vector<int>{3, 11}));
  EXPECT_EQ(SkinCollection::SelectedItemIndex(), 9);
  EXPECT_EQ(SkinCollection::SelectedSkinIndex(), 11);
  EXPECT_EQ(DataManager::UnlockedSkinCount(), 2);

  // Opening an unlocked skin again only selects it.
  t.Collection().OpenSkinItem(&t.Item(1));
  EXPECT_EQ(t.Collection().IndexList.size(), 2u);
  EXPECT_EQ(DataManager::UnlockedSkinCount(), 2);
  EXPECT_EQ(SkinCollection::SelectedItemIndex(), 1);
  // Selecting moves the marker: the panel of the new tile is on and that of the previous one is
  // off.
  EXPECT_TRUE(t.Item(1).selectedPanel->ActiveSelf());
  EXPECT_FALSE(t.Item(9).selectedPanel->ActiveSelf());
}

TEST(SkinCollection, StartUpPassAfterAMatchAnnouncesTheUnlock) {
  SkinsTestScene t;
  // Stored before Start, as if an earlier match had earned it, so the start-up pass is what finds
  // the unlock.
  t.prefs.SetInt(RecordKeys::BestKill, 5);
  t.Start();
  // Ten frames of 1/60 s make about 0.17 s, enough to get past that point.
  t.Step(10);  // the director's start-up pass runs 0.1 s in
  EXPECT_EQ(t.Ui().CurrentScreenType(), UIScreenType::Congrats);
  EXPECT_EQ(t.Ui().congratsScreen->currentIndex, 3) << "the congratulations show the unlock first";
}

TEST(SkinCollection, StoredSelectionThatNamesNoOwnedSkinOnItsTileFallsBackToSkinZero) {
  // A stored pair is kept only if the skin exists, is owned and is shown by that tile. Item 1
  // shows skin 3, so the pair 1 and 2 fails although skin 2 is owned; item 0 holds colours 0 to 2,
  // so 0 and 2 is kept. The fixture's skins end at index 14, which puts 99 outside.
  struct Case {
    const char* what;
    int item, skin;
    bool warned;
  } const cases[] = {
      {"a locked skin", 1, 3, true},
      {"outside the catalogue", 0, 99, true},
      {"a negative index", -1, -1, true},
      {"a tile that shows another skin", 1, 2, true},
      {"a colour of the set", 0, 2, false},
  };
  for (const Case& c : cases) {
    SkinsTestScene t;
    t.prefs.SetInt(SkinKeys::SelectedItemIndex, c.item);
    t.prefs.SetInt(SkinKeys::SelectedSkinIndex, c.skin);
    // Marks skin 2 as owned in every case, so the pair 1 and 2 can fail only because of its tile.
    t.prefs.SetInt("Skin_C2", 1);
    engine::CaptureSink log;
    t.Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned) << c.what;
    const bool kept = !c.warned;
    EXPECT_EQ(SkinCollection::SelectedSkinIndex(), kept ? c.skin : 0) << c.what;
    EXPECT_EQ(SkinCollection::SelectedItemIndex(), kept ? c.item : 0) << c.what;
    // The tile of a colour set takes on the selected colour, so it shows 2 when the selection is
    // kept and 0 after the fallback.
    EXPECT_EQ(t.Item(0).skinIndex, kept ? c.skin : 0) << c.what;
    EXPECT_TRUE(t.Item(0).selectedPanel->ActiveSelf()) << c.what;
  }
}

TEST(SkinCollection, GetSkinItemWithABadIndexOnlyLogs) {
  SkinsTestScene t;
  t.Start();
  engine::CaptureSink log;
  EXPECT_EQ(t.Collection().GetSkinItem(-1), nullptr);
  // The fixture's items run from 0 to 11, so 12 is the first index past the end.
  EXPECT_EQ(t.Collection().GetSkinItem(12), nullptr);
  EXPECT_TRUE(log.Contains("index must be in range"));
}

}  // namespace
}  // namespace vorple
