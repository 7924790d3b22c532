#pragma once
// A quick look at the contact test's focal distance sum: the distances from a lead point to a
// ship's centre and to its bow, in single precision, as distanceBetween works them out. Most lead
// points that lie in a ship's box are far outside its ellipse, and this says so without the
// single-precision square roots.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/core/battle.h"

namespace zod::battle {

// distanceBetween squares each difference as it is up to this one; beyond it (and at 0) it takes
// a fixed square instead.
inline constexpr int kLargestUnclampedDifference = 122;

// True only when distanceBetween(lead, centre) + distanceBetween(lead, bow), in single precision,
// is above `limit` for certain; false when that is not certain. The square roots and their sum
// are exact here to a few parts in 10^16; the single-precision ones lie within 2^-21 of them
// (each root is cut off below 2^-22, the sum rounded within 2^-23), and a square taken at 0 only
// makes its distance larger. The margin of 10^-5 covers all of that many times over.
inline bool focalSumSurelyAbove(Point lead, Point centre, Point bow, int limit) {
  const int dx1 = lead.x - centre.x;
  const int dy1 = lead.y - centre.y;
  const int dx2 = lead.x - bow.x;
  const int dy2 = lead.y - bow.y;
  const int largest = std::max({std::abs(dx1), std::abs(dy1), std::abs(dx2), std::abs(dy2)});
  if (largest > kLargestUnclampedDifference) return false;  // a square taken smaller than it is
  const double sum = std::sqrt(static_cast<double>(dx1 * dx1 + dy1 * dy1)) +
                     std::sqrt(static_cast<double>(dx2 * dx2 + dy2 * dy2));
  return sum * (1 - 1e-5) > limit;
}

}  // namespace zod::battle
