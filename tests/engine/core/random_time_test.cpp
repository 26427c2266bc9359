/*
 * Tests the seeded random source and two kinds of time: the frame clock, which a scale can speed
 * up or stop, and wall clocks, one of which a test moves by hand. Random draws are checked over
 * many samples from fixed seeds, so each run sees the same values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntRangesExcludeTheMaximum) {
  struct Case {
    int min, max;
    std::set<int> expected;
  };
  // An empty or reversed range gives its minimum: 5..5 gives 5 and 7..3 gives 7.
  for (const Case& c : {Case{10, 11, {10}}, Case{5, 5, {5}}, Case{7, 3, {7}}, Case{-2, 2, {-2, -1, 0, 1}},
                        Case{0, 4, {0, 1, 2, 3}}}) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(c.min, c.max));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
  }
}

TEST(Random, FloatRangesIncludeBothEndsAndStayInside) {
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, InsideUnitCircleFillsTheDisc) {
  Random r(11);
  int quadrant[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f);
    // x >= 0 adds 1 and y >= 0 adds 2, so a point at the upper left goes to slot 2. An even spread
    // puts about 1000 of the 4000 points in each slot.
    quadrant[(p.x >= 0) + 2 * (p.y >= 0)]++;
  }
  for (int q : quadrant) EXPECT_GT(q, 800);
}

TEST(Time, ScaledAndUnscaledClocks) {
  Time t;
  t.BeginFrame(0.5f);
  // Each scale applies from the next BeginFrame on: game time is 0.5 + 0 + 1.0 = 1.5, and real
  // time is three times 0.5.
  t.SetTimeScale(0.0f);
  t.BeginFrame(0.5f);
  t.SetTimeScale(2.0f);
  t.BeginFrame(0.5f);
  EXPECT_EQ(t.FrameCount(), 3);
  EXPECT_DOUBLE_EQ(t.GameTime(), 1.5);
  EXPECT_DOUBLE_EQ(t.RealTime(), 1.5);
  EXPECT_FLOAT_EQ(t.DeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.5f);
}

TEST(Clock, ManualClockMovesOnlyByHand) {
  ManualClock clock(Clock::TimePoint{std::chrono::seconds(1000)}, 3600);
  EXPECT_EQ(clock.UtcMilliseconds(), 1000000);
  clock.Advance(std::chrono::seconds(5));
  EXPECT_EQ(clock.UtcMilliseconds(), 1005000);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(clock.LocalNow() - clock.UtcNow()).count(), 3600);
  SystemClock sys;
  EXPECT_GT(sys.UtcMilliseconds(), 1700000000000LL);
}
