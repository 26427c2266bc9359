// Frame pacing: the delta after a stall is clamped, a pause is not handed
// to the game as one long frame, and the cap says how long to wait.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

using engine::FramePacer;

TEST(FramePacer, DeltasAreClampedAfterAStallAndResetAfterAPause) {
  FramePacer pacer(120, 0.1f);
  EXPECT_FLOAT_EQ(pacer.Tick(10.0), 0.0f);  // first frame
  EXPECT_NEAR(pacer.Tick(10.016), 0.016, 1e-6);
  EXPECT_FLOAT_EQ(pacer.Tick(13.0), 0.1f);   // a three-second stall
  EXPECT_FLOAT_EQ(pacer.Tick(12.0), 0.0f);   // a clock going back never gives a negative step
  pacer.Reset();                             // minimised for a minute
  EXPECT_FLOAT_EQ(pacer.Tick(72.0), 0.0f);
  EXPECT_NEAR(pacer.Tick(72.01), 0.01, 1e-6);
}

TEST(FramePacer, CapSaysHowLongToWait) {
  struct Case {
    int cap;
    double busy, wait;
  } cases[] = {{120, 0.002, 1.0 / 120 - 0.002}, {120, 0.02, 0.0}, {0, 0.001, 0.0}, {60, 0.0, 1.0 / 60}};
  for (const auto& c : cases) {
    FramePacer pacer(c.cap);
    EXPECT_NEAR(pacer.WaitBeforeNext(5.0, 5.0 + c.busy), c.wait, 1e-9) << c.cap << " " << c.busy;
  }
}
