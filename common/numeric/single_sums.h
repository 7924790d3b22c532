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

// Whether an exact value below 2^16 in size, its nearest whole number given, is further than 1/64
// from a half: then a value within 1/64 of it has the same nearest integer, whichever way halves
// go. Taken apart from the whole number itself, which so stays in a register.
inline bool clearOfHalf(double v, double whole) {
  return std::abs(v - whole) < 0.5 - 1.0 / 64;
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
    if (std::abs(product) < 32768.0 && detail::clearOfHalf(product, nearest)) [[likely]] {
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

// The 16-bit value plus the product of two reals, multiplied and added in single precision and
// stored back into 16 bits: a weight summed up one share of a contribution at a time.
inline std::int16_t addProductTo16(std::int16_t value, ExactReal share, ExactReal contribution) {
  // While the product is below 2^14 in size, the single-precision product and sum lie within
  // 1/128 of the exact ones (a last bit each, the sum's below 2^16), which a double holds (two
  // 24-bit mantissas, plus a 16-bit integer).
  const double product = share.exact * contribution.exact;
  const double sum = value + product;
  const double nearest = detail::nearestWhole(sum);
  if (std::abs(product) < 16384.0 && detail::clearOfHalf(sum, nearest)) {
    return saturate16(static_cast<int>(nearest));
  }
  return roundTo16(Single::fromInt(int{value}) + share.real * contribution.real);
}

// The same for a contribution that is itself a product, weight * scale, of a share up to 1.
inline std::int16_t addProductTo16(std::int16_t value, ExactReal share, ExactReal weight,
                                   ExactReal scale) {
  // The single-precision weight * scale lies within 1/1024 of the exact one below 2^14; the
  // share takes that error down, and the other product and the sum add less than 1/128. The
  // double's last bit of the three-way product is far below that.
  const double contribution = weight.exact * scale.exact;
  const double sum = value + share.exact * contribution;
  const double nearest = detail::nearestWhole(sum);
  if (std::abs(contribution) < 16384.0 && std::abs(share.exact) <= 1.0 &&
      detail::clearOfHalf(sum, nearest)) {
    return saturate16(static_cast<int>(nearest));
  }
  return roundTo16(Single::fromInt(int{value}) + share.real * (weight.real * scale.real));
}

}  // namespace zod::numeric
