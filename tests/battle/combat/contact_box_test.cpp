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
    for (const int radius : {0, 1, 13, 60, kHigh, Box::kEveryPoint}) {
      const Box box = Box::around(centre, -centre, radius);
      const long long c = centre;
      const long long r = radius;
      // The box's edges and the points either side of them, as far as they are coordinates.
      const auto around = {c - r - 1,  c - r,  c - 1, c,      c + 1,      c + r,      c + r + 1,
                           -c - r - 1, -c - r, -c,    -c + r, -c + r + 1, 0LL + kLow, 0LL + kHigh};
      for (const long long x : around) {
        for (const long long y : around) {
          if (x < kLow || x > kHigh || y < kLow || y > kHigh) continue;
          const bool within = std::llabs(x - c) <= r && std::llabs(y + c) <= r;
          EXPECT_EQ(box.holds(static_cast<int>(x), static_cast<int>(y)), within)
              << centre << " " << radius << " " << x << " " << y;
          held += within ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(held, 100);
}

}  // namespace
}  // namespace zod::battle
