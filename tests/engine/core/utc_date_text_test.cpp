// The stored date form: "MM/dd/yyyy HH:mm:ss" in UTC, written and read back
// the same everywhere, and anything else read as nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/UtcDateText.h"

namespace {

using namespace std::chrono;

TEST(UtcDateText, WritesAndReadsTheOneForm) {
  const engine::UtcTime t = sys_days{2026y / February / 3} + hours{4} + minutes{5} + seconds{6} + milliseconds{700};
  EXPECT_EQ(engine::FormatUtcDateTime(t), "02/03/2026 04:05:06");
  EXPECT_EQ(engine::ParseUtcDateTime("02/03/2026 04:05:06"), time_point_cast<seconds>(t));
  EXPECT_EQ(engine::UtcDay(t), sys_days{2026y / February / 3});
}

TEST(UtcDateText, AnythingElseReadsAsNothing) {
  for (const char* text : {"", "None", "2026-02-03 04:05:06", "02/30/2026 00:00:00", "13/01/2026 00:00:00",
                           "02/03/2026 24:00:00", "02/03/2026 04:05:06 ", "2/3/2026 4:05:06", "02/03/2026 04:05:6x",
                           "02/03/2026T04:05:06"})
    EXPECT_FALSE(engine::ParseUtcDateTime(text)) << text;
}

}  // namespace
