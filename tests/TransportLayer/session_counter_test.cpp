// Sessions and play days over a manual clock and an in-memory store.
#include <gtest/gtest.h>

#include "TransportLayer/SessionCounter.h"
#include "engine/core/Clock.h"
#include "engine/core/UtcDateText.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"

namespace {

using Quillmoor::TransportLayer::SessionCounter;
using namespace std::chrono;

// The tests drive the static session counter with a manual clock that starts at 22:30 UTC on 31
// January 2026, close enough to midnight for a short step to change both day and month. Dates are
// built as UTC time points, so the machine's time zone has no part in them. The counter keeps its
// state in statics and in the prefs service, so it is reset around each test while the in-memory
// store and clock are in place. In both tables the rows build on each other and can't be
// reordered.
system_clock::time_point At(int y, unsigned m, unsigned d, int h = 12, int min = 0, int s = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

class SessionCounterTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the counter finds its services; TearDown likewise
  // runs before they are destroyed.
  void SetUp() override { SessionCounter::Reset(); }
  void TearDown() override { SessionCounter::Reset(); }
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock{At(2026, 1, 31, 22, 30)};
  engine::ScopedService<engine::Clock> provideClock{&clock};
};

TEST_F(SessionCounterTest, FirstLaunchStoresTheDateAndCountsOneSession) {
  int raised = 0;
  SessionCounter::OnSessionCountChanged.AddListener([&] { ++raised; });
  // Stores the date but counts neither a session nor a day; Start is what raises the count to 1.
  SessionCounter::DayCountCalculation();  // the root's creation
  EXPECT_EQ(SessionCounter::LastSessionDate(), "01/31/2026 22:30:00");
  EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 0);
  SessionCounter::Start();  // its first frame
  EXPECT_EQ(SessionCounter::SessionCount(), 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(SessionCounterTest, LaterCalendarDaysCountOncePerDayAndSkippedDaysDoNotReset) {
  // Stores 31 January as the date the first row is compared with.
  SessionCounter::Start();
  struct Case {
    system_clock::time_point now;
    int days;
  } cases[] = {
      {At(2026, 1, 31, 23, 59, 59), 0},  // same UTC day
      {At(2026, 2, 1, 0, 0, 1), 1},      // 31 January -> 1 February
      {At(2026, 2, 1, 18), 1},           // later the same day
      {At(2026, 2, 9, 8), 2},            // days skipped: one more, no reset
  };
  for (const Case& c : cases) {
    clock.Set(c.now);
    // Raising the session count is what makes the counter look at the date again. From 22:30 to
    // 00:00:01 is only about an hour and a half, yet it adds a day, because calendar dates are
    // compared and not 24-hour spans.
    SessionCounter::SetSessionCount(SessionCounter::SessionCount() + 1);
    EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), c.days) << engine::FormatUtcDateTime(c.now);
  }
}

TEST_F(SessionCounterTest, APauseOfSixtySecondsOrMoreIsANewSession) {
  SessionCounter::OnApplicationPause(true);
  clock.Advance(minutes(5));
  SessionCounter::OnApplicationPause(false);
  EXPECT_EQ(SessionCounter::SessionCount(), 0) << "a resume before the first frame is not counted";

  SessionCounter::Start();
  // The expected count is a running total: 59.9 s leaves it at 1, 60.0 s makes it 2, 30 s leaves
  // it at 2 and 90 s makes it 3.
  struct Case {
    milliseconds away;
    int64_t offsetChange;  // local offset change during the pause
    int sessions;
  } cases[] = {{milliseconds(59900), 0, 1},
               {milliseconds(60000), 0, 2},
               {milliseconds(30000), -3600, 2},  // clocks went back an hour: still 30 s away
               {milliseconds(90000), +3600, 3}};
  for (const Case& c : cases) {
    SessionCounter::OnApplicationPause(true);
    clock.Advance(c.away);
    // Set between pause and resume, so a length measured in local time would come out wrong.
    clock.SetUtcOffsetSeconds(c.offsetChange);
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), c.sessions) << c.away.count() << " ms";
  }
}

TEST_F(SessionCounterTest, AStoredDateThatDoesNotParseIsReplacedWithAWarning) {
  SessionCounter::SetConsecutiveDayCount(4);
  SessionCounter::SetLastSessionDate("31.01.2026");
  // Made after the setters, so the single warning comes from DayCountCalculation alone. The
  // unreadable date is replaced by the clock's time and the day count of 4 is kept.
  engine::CaptureSink log;
  SessionCounter::DayCountCalculation();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(SessionCounter::LastSessionDate(), "01/31/2026 22:30:00");
  EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 4);
}

}  // namespace
