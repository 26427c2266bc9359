/*
 * Checks how ScoreManager and DataManager keep records, counters, dates and flags in
 * engine::Prefs. The fixture registers an in-memory store as the Prefs service, the managers'
 * static calls write to it, and the tests read the values back through the managers or straight
 * from the store by RecordKeys. RecordMatchResult gets the closest look: it replaces the
 * last-match values, adds the kills to the total and raises a best only when it is beaten. State
 * lives in the store alone, so a test that runs several cases must empty it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Locator.h"
#include "engine/services/MemoryPrefs.h"
#include "progression/DataManager.h"
#include "progression/RecordKeys.h"
#include "progression/ScoreManager.h"

using namespace vorple;

namespace {

class Records : public ::testing::Test {
 protected:
  // Declared before the service registration that holds its address, so it is destroyed after it.
  // gtest builds a new fixture for each test, which therefore starts with an empty store.
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> provide{&prefs};
};

// The stored records, in the order of the table below.
struct Stored {
  // Read and the case table fill this struct by position, so a field moved here must be moved in
  // both of them.
  int lastScore, lastTail, lastKill, totalKill;
  float lastTime;
  int bestScore, bestTail, bestKill;
  float bestTime;
  // Compares floats exactly. The expected values are the same literals or whole seconds, and sums
  // such as 25.0f + 31.5f = 56.5f are exact.
  bool operator==(const Stored&) const = default;
};

Stored Read() {
  return {ScoreManager::LastScore(),     ScoreManager::LastTailLength(), ScoreManager::LastKill(),
          ScoreManager::TotalKillCount(), ScoreManager::LastSurviveTime(), ScoreManager::BestScore(),
          ScoreManager::BestTailLength(), ScoreManager::BestKill(),       ScoreManager::BestSurviveTime()};
}

// gtest finds this overload by argument type and uses it to show both sides when a comparison
// fails.
void PrintTo(const Stored& s, std::ostream* os) {
  *os << "last " << s.lastScore << "/" << s.lastTail << "/" << s.lastKill << "/" << s.lastTime << " total "
      << s.totalKill << " best " << s.bestScore << "/" << s.bestTail << "/" << s.bestKill << "/" << s.bestTime;
}

}  // namespace

TEST_F(Records, FreshInstallReadsDefaults) {
  EXPECT_EQ(Read(), (Stored{0, 0, 0, 0, 0.0f, 0, 0, 0, 0.0f}));
  EXPECT_EQ(DataManager::TotalPlayCount(), 0);
  EXPECT_EQ(DataManager::TotalReviveCount(), 0);
  EXPECT_EQ(DataManager::TotalStartLongerCount(), 0);
  EXPECT_EQ(DataManager::UnlockedSkinCount(), 0);
  EXPECT_EQ(DataManager::ConsecutiveDailyPlay(), 1);
  EXPECT_EQ(DataManager::LastDailyPlayDate(), "None");
  EXPECT_EQ(DataManager::FirstOpenedDateAsMilliseconds(), 0);
  EXPECT_FALSE(DataManager::NotificationInitializedFirstTime());
}

// One write per finished match; a revived match is written once, with the
// kills and clock of both lives together.
TEST_F(Records, MatchResultWrites) {
  struct Case {
    const char* what;
    Stored before;
    MatchResult match;
    Stored after;
    RaisedBests raised;  // surviveSeconds checked too
  };
  const Stored none{0, 0, 0, 0, 0.0f, 0, 0, 0, 0.0f};
  // Best time is kept in whole seconds: against a best of 33.0, a match of 33.9 is cut to 33 and
  // only ties, while 34.0 raises it. Last time keeps its fraction.
  const Stored some{40, 30, 2, 9, 20.5f, 90, 60, 5, 33.0f};
  const std::vector<Case> cases = {
      {"first match sets every best", none, {120, 12, 1, 12.7f},
       {120, 12, 1, 1, 12.7f, 120, 12, 1, 12.0f}, {true, true, true, true, 12}},
      {"worse match keeps every best, adds kills", some, {50, 20, 3, 10.2f},
       {50, 20, 3, 12, 10.2f, 90, 60, 5, 33.0f}, {false, false, false, false, 10}},
      {"ties are not bests", some, {90, 60, 5, 33.9f},
       {90, 60, 5, 14, 33.9f, 90, 60, 5, 33.0f}, {false, false, false, false, 33}},
      {"one second more is a best", some, {10, 10, 0, 34.0f},
       {10, 10, 0, 9, 34.0f, 90, 60, 5, 34.0f}, {false, false, true, false, 34}},
      {"revived match: both lives' kills and time, once", some, {300, 150, 2 + 4, 25.0f + 31.5f},
       {300, 150, 6, 15, 56.5f, 300, 150, 6, 56.0f}, {true, true, true, true, 56}},
      {"zero-length match on a fresh install", none, {0, 0, 0, 0.4f},
       {0, 0, 0, 0, 0.4f, 0, 0, 0, 0.0f}, {false, false, false, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the store is emptied here to keep one case's records out of
    // the next.
    prefs.DeleteAll();
    ScoreManager::SetLastScore(c.before.lastScore);
    ScoreManager::SetLastTailLength(c.before.lastTail);
    ScoreManager::SetLastKill(c.before.lastKill);
    ScoreManager::SetTotalKillCount(c.before.totalKill);
    ScoreManager::SetLastSurviveTime(c.before.lastTime);
    ScoreManager::SetBestScore(c.before.bestScore);
    ScoreManager::SetBestTailLength(c.before.bestTail);
    ScoreManager::SetBestKill(c.before.bestKill);
    ScoreManager::SetBestSurviveTime(c.before.bestTime);

    // The total grows by the match's kills whatever happens to the bests: 9 stored plus 3 in the
    // match gives 12.
    const RaisedBests raised = ScoreManager::RecordMatchResult(c.match);
    EXPECT_EQ(Read(), c.after);
    EXPECT_EQ(raised.kill, c.raised.kill);
    EXPECT_EQ(raised.score, c.raised.score);
    EXPECT_EQ(raised.surviveTime, c.raised.surviveTime);
    EXPECT_EQ(raised.tailLength, c.raised.tailLength);
    EXPECT_EQ(raised.surviveSeconds, c.raised.surviveSeconds);
  }
}

TEST_F(Records, EveryValueGoesStraightToTheStoreUnderItsKey) {
  ScoreManager::RecordMatchResult({77, 33, 4, 12.7f});
  EXPECT_EQ(prefs.GetInt(RecordKeys::LastScore), 77);
  EXPECT_EQ(prefs.GetInt(RecordKeys::BestTailLength), 33);
  EXPECT_FLOAT_EQ(prefs.GetFloat(RecordKeys::LastSurviveTime), 12.7f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(RecordKeys::BestSurviveTime), 12.0f);
  // Written behind the class's back, read back at once: no copy in between.
  prefs.SetInt(RecordKeys::BestKill, 40);
  EXPECT_EQ(ScoreManager::BestKill(), 40);
}

TEST_F(Records, FirstOpenTimeKeepsAllSixtyFourBits) {
  // Kept as decimal text in the store. A 32-bit step anywhere on the way would lose the high part
  // and fail the comparison below.
  const int64_t ms = 1'797'000'000'123;  // past 2^32 by far
  DataManager::SetFirstOpenedDateAsMilliseconds(ms);
  EXPECT_EQ(prefs.GetString(RecordKeys::FirstOpenedDateAsMilliseconds), "1797000000123");
  EXPECT_EQ(DataManager::FirstOpenedDateAsMilliseconds(), ms);
  // Unreadable text counts as never set, so the next session stores the time.
  prefs.SetString(RecordKeys::FirstOpenedDateAsMilliseconds, "12x");
  // The leading digits of "12x" are not used: the result is 0, not 12.
  EXPECT_EQ(DataManager::FirstOpenedDateAsMilliseconds(), 0);
}

TEST_F(Records, FlagReadsAnyNonZeroAsTrue) {
  DataManager::SetNotificationInitializedFirstTime(true);
  EXPECT_EQ(prefs.GetInt(RecordKeys::NotificationInitializedFirstTime), 1);
  prefs.SetInt(RecordKeys::NotificationInitializedFirstTime, 7);
  EXPECT_TRUE(DataManager::NotificationInitializedFirstTime());
  DataManager::SetNotificationInitializedFirstTime(false);
  EXPECT_FALSE(DataManager::NotificationInitializedFirstTime());
}

// Counters stop at the largest int instead of wrapping negative.
TEST_F(Records, TotalsStopAtTheLargestInt) {
  // One below the limit, so adding 3 kills would overflow a plain int sum. The second match starts
  // exactly at the limit and must leave it there.
  ScoreManager::SetTotalKillCount(2147483647 - 1);
  MatchResult result;
  result.killCount = 3;
  ScoreManager::RecordMatchResult(result);
  EXPECT_EQ(ScoreManager::TotalKillCount(), 2147483647);
  ScoreManager::RecordMatchResult(result);
  EXPECT_EQ(ScoreManager::TotalKillCount(), 2147483647);
}
