// The box of the contact test holds a point exactly when |dx| and |dy| are at most its radius,
// at the ends of the 16-bit coordinates too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "battle/combat/ship_contact.h"

namespace zod::battle {
namespace {

TEST(ContactBox, HoldsExactlyThePointsWithinItsRadiusInBothAxes) {
  constexpr int kLow = std::numeric_limits<std::int16_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
  int held = 0;
  for (const int centre : {kLow, kLow + 1, -7, 0, 13, kHigh - 1, kHigh}) {
    for (const int radius : {0, 1, 13, 60, kHigh, 2 * kHigh + 40}) {
      const Box box = Box::around(centre, -centre, radius);
      const auto around = {
          kLow,        kLow + 1,   centre - radius - 1, centre - radius,     centre - 1,
          centre,      centre + 1, centre + radius,     centre + radius + 1, kHigh,
          -centre - 1, -centre,    -centre + radius};
      for (const int x : around) {
        for (const int y : around) {
          if (x < kLow || x > kHigh || y < kLow || y > kHigh) continue;
          const bool within = std::abs(x - centre) <= radius && std::abs(y + centre) <= radius;
          EXPECT_EQ(box.holds(x, y), within) << centre << " " << radius << " " << x << " " << y;
          held += within ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(held, 100);
}

}  // namespace
}  // namespace zod::battle
