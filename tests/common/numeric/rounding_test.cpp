/*
 * Checks the conversions that narrow wide integers and doubles to int or 16 bits: values out of
 * range stop at the nearest limit instead of wrapping, and NaN becomes 0 where an int is asked
 * for. The tests share no state; the first two walk a table of inputs and expected results.
 */
#include "common/numeric/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zod::numeric {
namespace {

// Both forms, long long and int, wherever the value fits the int.
TEST(Saturate16, ClampsWideResultsIntoTheFieldRange) {
  struct Case {
    long long in;
    std::int16_t out;
  };
  for (const Case& c :
       {Case{0, 0}, Case{-1, -1}, Case{32767, 32767}, Case{32768, 32767}, Case{-32768, -32768},
        Case{-32769, -32768}, Case{70000, 32767}, Case{std::numeric_limits<int>::min(), -32768},
        Case{std::numeric_limits<int>::max(), 32767},
        Case{std::numeric_limits<long long>::min(), -32768},
        Case{std::numeric_limits<long long>::max(), 32767}}) {
    EXPECT_EQ(saturate16(c.in), c.out) << c.in;
    // Without this range check the cast could change the value: the smallest long long would
    // narrow to 0 and no longer clamp to -32768.
    if (c.in >= std::numeric_limits<int>::min() && c.in <= std::numeric_limits<int>::max()) {
      EXPECT_EQ(saturate16(static_cast<int>(c.in)), c.out) << c.in;
    }
  }
}

TEST(RoundToInt, NearestWithHalvesAwayFromZero) {
  struct Case {
    double in;
    int out;
  };
  // 0.49999997f is the largest float below a half; adding 0.5 to it in single precision would give
  // 1.0, and so 1 instead of 0.
  for (const Case& c :
       {Case{2.5, 3}, Case{-2.5, -3}, Case{0.5, 1}, Case{-0.5, -1}, Case{1.4999, 1},
        Case{-1.4999, -1}, Case{143.75, 144}, Case{44.1, 44}, Case{0.49999997f, 0},
        Case{1e20, std::numeric_limits<int>::max()}, Case{-1e20, std::numeric_limits<int>::min()},
        Case{std::nan(""), 0},
        Case{-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()}}) {
    EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
  }
}

TEST(RoundTo16, SaturatesAfterRounding) {
  EXPECT_EQ(roundTo16(32766.6), 32767);
  EXPECT_EQ(roundTo16(40000.0), 32767);
  EXPECT_EQ(roundTo16(-32768.4), -32768);
  EXPECT_EQ(roundTo16(-50000.0), -32768);
}

TEST(FloorToInt, GoesDownForNegatives) {
  EXPECT_EQ(floorToInt(2.9), 2);
  // Cutting off toward zero would give 0 here.
  EXPECT_EQ(floorToInt(-0.1), -1);
  EXPECT_EQ(floorToInt(-2.0), -2);
  EXPECT_EQ(floorToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace zod::numeric
