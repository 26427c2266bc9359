/*
 * Runs one table of values through FormatFixed and compares the text. A value whose decimal digits
 * end in a half goes away from zero even when its binary form lies a little below the half, and a
 * result that rounds to zero carries no minus sign.
 */
#include <gtest/gtest.h>

#include "engine/core/NumberFormat.h"

using engine::FormatFixed;

TEST(NumberFormat, RoundsHalfAwayFromZeroAfterSignificantDigits) {
  struct Case {
    double value;
    bool asFloat;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {0.125, false, 2, "0.13"},  // printf gives 0.12
      {2.5, false, 2, "2.50"},
      {0.0, false, 2, "0.00"},
      {-0.001, false, 2, "0.00"},  // no negative zero
      {-1.005, false, 2, "-1.01"},  // 1.005 is 1.00499999999999989... in binary
      {2.675, false, 2, "2.68"},
      {9.995, false, 2, "10.00"},
      {0.5, false, 0, "1"},
      {1.5, false, 0, "2"},
      {2.5, false, 0, "3"},
      {-2.5, false, 0, "-3"},
      {123456.0, false, 0, "123456"},
      {0.0049, false, 2, "0.00"},
      {1e-7, false, 2, "0.00"},
      {2.4999998f, true, 2, "2.50"},  // a countdown's float after a few subtractions
      {0.1f + 0.2f, true, 2, "0.30"},
      {3.14159274f, true, 0, "3"},
      {59.9999962f, true, 0, "60"},
  };
  for (const Case& c : cases) {
    // Values are kept as double, so the float rows are cast back to reach the float overload.
    const std::string got = c.asFloat ? FormatFixed(static_cast<float>(c.value), c.decimals)
                                      : FormatFixed(c.value, c.decimals);
    EXPECT_EQ(got, c.expected) << c.value << " with " << c.decimals << " decimals";
  }
}
