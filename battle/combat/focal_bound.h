#pragma once
// A quick look at the contact test's focal distance sum: the distances from a lead point to a
// ship's centre and to its bow, in single precision, as distanceBetween works them out. Most lead
// points that lie in a ship's box are far outside its ellipse, and this says so without the
// single-precision square roots.

#include <algorithm>
#include <cstdlib>

#include "battle/core/battle.h"
#include "common/numeric/single.h"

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

// A focal distance sum, d1 + d2 as the contact test adds them, and how it compares with a whole
// number. Two distances of distanceBetween (at most 173.21 each) add up exactly in double
// precision, and their single-precision sum, below 1024, is rounded to within 2^-14 of that: a
// whole number further than 1/1024 from the exact sum lies on the same side of both. Only the rare
// sums nearer a whole number than that, and the sums whose ratio to a ship's size is asked, take
// the single-precision addition.
class FocalSum {
 public:
  FocalSum() = default;
  FocalSum(numeric::Single centre, numeric::Single bow)
      : centre_(centre), bow_(bow), exact_(centre.toDouble() + bow.toDouble()) {}

  numeric::Single value() const { return centre_ + bow_; }
  // value() <= n.
  bool atMost(int n) const {
    if (exact_ < n - kMargin) return true;
    if (exact_ > n + kMargin) return false;
    return value() <= numeric::Single::fromInt(n);
  }

 private:
  static constexpr double kMargin = 1.0 / 1024;
  numeric::Single centre_;
  numeric::Single bow_;
  double exact_ = 0;
};

}  // namespace zod::battle
