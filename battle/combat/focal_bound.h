#pragma once
// A quick look at the contact test's focal distance sum: the distances from a lead point to a
// ship's centre and to its bow, in single precision, as distanceBetween works them out. Most lead
// points that lie in a ship's box are far outside its ellipse, and this says so without the
// single-precision square roots.

#include <algorithm>
#include <cstdlib>

#include "battle/core/battle.h"

namespace zod::battle {

// distanceBetween squares each difference as it is up to this one; beyond it (and at 0) it takes
// a fixed square instead.
inline constexpr int kLargestUnclampedDifference = 122;

// No sum of two distances whose offsets are at most kLargestUnclampedDifference exceeds this.
inline constexpr int kLargestUnclampedSum = 346;

// True only when distanceBetween(lead, centre) + distanceBetween(lead, bow), in single precision,
// is above `limit` for certain; false when that is not certain. The single-precision roots lie
// within 2^-21 of the true ones (each root is cut off below 2^-22, the sum rounded within 2^-23),
// well inside 1/16 for sums this small, and a square taken at 0 only makes its distance larger:
// so a true sum above limit + 1/16 is one for certain. That is asked in whole numbers, without
// roots: with m = 16 limit + 1, sqrt(256 a) + sqrt(256 b) > m is 4 (256 a) (256 b) > r^2 for the
// rest r = m^2 - 256 a - 256 b, when r is not below 0 already.
inline bool focalSumSurelyAbove(Point lead, Point centre, Point bow, int limit) {
  const int dx1 = lead.x - centre.x;
  const int dy1 = lead.y - centre.y;
  const int dx2 = lead.x - bow.x;
  const int dy2 = lead.y - bow.y;
  const int largest = std::max({std::abs(dx1), std::abs(dy1), std::abs(dx2), std::abs(dy2)});
  if (largest > kLargestUnclampedDifference) return false;  // a square taken smaller than it is
  if (limit >= kLargestUnclampedSum) return false;
  if (limit < 0) return true;
  const long long a = 256LL * (dx1 * dx1 + dy1 * dy1);
  const long long b = 256LL * (dx2 * dx2 + dy2 * dy2);
  const long long m = 16LL * limit + 1;
  const long long rest = m * m - a - b;
  return (rest < 0) | (4 * a * b > rest * rest);
}

}  // namespace zod::battle
