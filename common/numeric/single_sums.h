#pragma once
// Sums and products of the interpreter's reals stored straight into 16-bit fields: worked out in
// double precision where that is sure to round to the same integer, in single precision where not.
// Kept beside the type itself because their work is single-precision arithmetic.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numeric/rounding.h"
#include "common/numeric/single.h"

namespace zod::numeric {

namespace detail {
// The whole number nearest to v, an exact half to even, for v below 2^51 in size: with 1.5 * 2^52
// added no bits are left below the point, and taking it off again is exact.
inline double nearestWhole(double v) {
  static_assert(FLT_EVAL_METHOD == 0, "the sum must be rounded to double precision");
  constexpr double kNoFraction = 0x1.8p52;
  return (v + kNoFraction) - kNoFraction;
}

// Whether an exact value below 2^16 in size, its nearest whole number given, is further than
// `within` from a half: then its single-precision counterpart, lying within `within` of it, has
// the same nearest integer, whichever way halves go. Taken apart from the whole number itself,
// which so stays in a register.
inline bool clearOfHalf(double v, double whole, double within) {
  return std::abs(v - whole) < 0.5 - within;
}

// How far value + share * contribution in single precision may lie from the exact sum, for a
// product p made of `steps` single-precision products (1 or 2) and the exact sum s.
// Each step rounds to a last bit at most (the format's quirks included), and a last bit of x is
// at most 2^-23 |x| (a result too small for the format errs by less than 2^-120, far inside any
// margin). The first product is within 2^-23 |p|; a second carries the first's relative error
// into its own size, 2^-23 |p| again, and adds its own; the sum adds 2^-23 of its size, which is
// below |s| plus those errors. So the error is below 2^-23 (steps |p| + |s|)
// times 1 + 2^-21; twice that is taken, which also covers the double's own rounding of s (2^-53
// |s|). The bound is small where the operands are: for sums of a few hundred, about 2^-13.
inline double sumErrorBound(double product, double sum, int steps) {
  return 0x1p-22 * (steps * std::abs(product) + std::abs(sum));
}
}  // namespace detail

// The growth 1 + (a + b) / divisor * scale, as single-precision steps give it, for two draws a
// and b of the battle's generator (floats in [0, 1), which the format holds): a repair's.
// Products of it are stored into 16 bits from the exact growth wherever that is sure to round
// alike; the steps are taken only where not.
class DrawnGrowth {
 public:
  DrawnGrowth(float a, float b, int divisor, Single scale)
      : a_(a), b_(b), divisor_(divisor), scale_(scale) {
    const double sum = double{a} + double{b};
    const double s = scale.toDouble();
    const double increase = sum / divisor * s;
    // Sums of two draws, a whole divisor from 1 (exact in the format below 2^24) and a scale up
    // to 4 keep every step's result in the format's range, and with no cancellation each is
    // within a last place of the exact one; for an increase up to 1/16 the steps' growth then
    // lies within 2^-22 of the exact growth (the last place of 1 + increase, 2^-23, and a few of
    // the increase's). Otherwise the exact growth is left unknown, which sends every product
    // through the steps.
    const bool bounded = a >= 0 && b >= 0 && sum <= 2 && divisor >= 1 && divisor <= 1 << 24 &&
                         s >= 0 && s <= 4 && increase <= 1.0 / 16;
    exact_ = bounded ? 1 + increase : std::numeric_limits<double>::quiet_NaN();
  }

  Single steps() const {
    return Single::fromInt(1) +
           (Single::fromFloat(a_) + Single::fromFloat(b_)) / Single::fromInt(divisor_) * scale_;
  }

  // The whole number times the steps' growth, multiplied in single precision and stored into 16
  // bits.
  std::int16_t times(std::int16_t whole) const {
    // Below 2^15 the single-precision product lies within 2^15 * 2^-22 + 2^-9, 5/512, of the
    // exact one.
    const double product = whole * exact_;
    const double nearest = detail::nearestWhole(product);
    if (std::abs(product) < 32768.0 && detail::clearOfHalf(product, nearest, 1.0 / 64)) [[likely]] {
      return saturate16(static_cast<int>(nearest));
    }
    return timesInSteps(whole);
  }

 private:
  // Out of line: taken for a few products in a hundred, the steps would only swell the callers.
  [[gnu::noinline]] std::int16_t timesInSteps(std::int16_t whole) const {
    return roundTo16(Single::fromInt(int{whole}) * steps());
  }

  float a_, b_;
  int divisor_;
  Single scale_;
  double exact_ = 0;
};

// A real and the double it equals, for a caller that uses one real in many sums: its double is
// then worked out once.
struct ExactReal {
  Single real;
  double exact = 0;

  constexpr ExactReal() = default;
  // Not explicit: any real may be given where one is asked for.
  constexpr ExactReal(Single value) : real(value), exact(value.toDouble()) {}
};

// A real from 0 to 1 held as the float it equals, for shares kept by the thousand: its double is
// then one conversion away, and its real is made only where the steps need it. A float holds
// every real of the format from 2^-126 up (both have 24-bit mantissas); a share below that but
// above 0 would lose bits, so callers keep only shares that are 0 or larger.
class UnitShare {
 public:
  constexpr UnitShare() = default;
  explicit UnitShare(Single share) : value_(share.toFloat()) {}

  Single real() const { return Single::fromFloat(value_); }
  double exact() const { return value_; }

 private:
  float value_ = 0;
};

namespace detail {
inline double exactOf(const ExactReal& r) {
  return r.exact;
}
inline Single realOf(const ExactReal& r) {
  return r.real;
}
inline double exactOf(UnitShare s) {
  return s.exact();
}
inline Single realOf(UnitShare s) {
  return s.real();
}

// The exact product is a double's (two 24-bit mantissas); where the sum clears a half by more
// than the single-precision steps may stray, they round to its nearest whole number. Large sums
// (2^21 and up) never clear it, so they too take the steps.
template <typename Share>
std::int16_t addProductTo16(std::int16_t value, Share share, ExactReal contribution) {
  const double product = exactOf(share) * contribution.exact;
  const double sum = value + product;
  const double nearest = nearestWhole(sum);
  if (clearOfHalf(sum, nearest, sumErrorBound(product, sum, 1))) {
    return saturate16(static_cast<int>(nearest));
  }
  return roundTo16(Single::fromInt(int{value}) + realOf(share) * contribution.real);
}

// Two products in single precision. The double's rounding of the three-way product (2^-53 of
// it) is far inside the bound.
template <typename Share>
std::int16_t addProductTo16(std::int16_t value, Share share, ExactReal weight, ExactReal scale) {
  const double product = exactOf(share) * (weight.exact * scale.exact);
  const double sum = value + product;
  const double nearest = nearestWhole(sum);
  if (std::abs(exactOf(share)) <= 1.0 &&
      clearOfHalf(sum, nearest, sumErrorBound(product, sum, 2))) {
    return saturate16(static_cast<int>(nearest));
  }
  return roundTo16(Single::fromInt(int{value}) + realOf(share) * (weight.real * scale.real));
}
}  // namespace detail

// The 16-bit value plus the product of two reals, multiplied and added in single precision and
// stored back into 16 bits: a weight summed up one share of a contribution at a time.
inline std::int16_t addProductTo16(std::int16_t value, ExactReal share, ExactReal contribution) {
  return detail::addProductTo16(value, share, contribution);
}
inline std::int16_t addProductTo16(std::int16_t value, UnitShare share, ExactReal contribution) {
  return detail::addProductTo16(value, share, contribution);
}

// The same for a contribution that is itself a product, weight * scale, of a share up to 1.
inline std::int16_t addProductTo16(std::int16_t value, ExactReal share, ExactReal weight,
                                   ExactReal scale) {
  return detail::addProductTo16(value, share, weight, scale);
}
inline std::int16_t addProductTo16(std::int16_t value, UnitShare share, ExactReal weight,
                                   ExactReal scale) {
  return detail::addProductTo16(value, share, weight, scale);
}

}  // namespace zod::numeric
