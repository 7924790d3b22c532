#pragma once
// Sums and products of the interpreter's reals stored straight into 16-bit fields: worked out in
// double precision where that is sure to round to the same integer, in single precision where not.
// Kept beside the type itself because their work is single-precision arithmetic.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numeric/rounding.h"
#include "common/numeric/single.h"

namespace zod::numeric {

namespace detail {
// Added to a value below 2^51 in size, 1.5 * 2^52 leaves no bits below the point, and taking it
// off again is exact.
inline constexpr double kNoFraction = 0x1.8p52;
// The bounds' factors, the steps' own error against a sum's size and the range's (see below).
inline constexpr double kStepErrorFactor = 0x1p-22;
inline constexpr double kRangeErrorFactor = 0x1p-100;

// The whole number nearest to v, an exact half to even, for v below 2^51 in size.
inline double nearestWhole(double v) {
  static_assert(FLT_EVAL_METHOD == 0, "the sum must be rounded to double precision");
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
  return kStepErrorFactor * (steps * std::abs(product) + std::abs(sum));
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

// A real held as the double it equals, for a caller that uses one real in many sums: its double
// is then worked out once, and its real, needed only where the steps are taken, is read back
// from the double's bits.
class ExactReal {
 public:
  // Unset, like a double, where default-initialized (the weighing's arrays are filled as used);
  // ExactReal{} is 0.
  ExactReal() = default;
  // Not explicit: any real may be given where one is asked for.
  constexpr ExactReal(Single value) : exact_(value.toDouble()) {}
  // A double that is some real's value exactly (a kept float of one, say).
  static constexpr ExactReal ofExact(double exact) {
    ExactReal r{};
    r.exact_ = exact;
    return r;
  }

  constexpr double exact() const { return exact_; }
  // The double's exponent and top 23 fraction bits are the real's, under the format's bias (129
  // against 1023); the bits below are 0. The value 0 is all bits 0 in both.
  constexpr Single real() const {
    const auto ieee = std::bit_cast<std::uint64_t>(exact_);
    if ((ieee << 1) == 0) return Single();
    const auto exponent = static_cast<std::uint32_t>(ieee >> 52 & 0x7FF) - 1023 + 129;
    return Single::fromBits(exponent << 24 | static_cast<std::uint32_t>(ieee >> 63) << 23 |
                            (static_cast<std::uint32_t>(ieee >> 29) & 0x7FFFFF));
  }

 private:
  double exact_;
};

// A real from 0 to 1 held as the float it equals, for shares kept by the thousand: its double is
// then one conversion away, and its real is made only where the steps need it. A float holds
// every real of the format from 2^-126 up (both have 24-bit mantissas); a share below that but
// above 0 would lose bits, so callers keep only shares that are 0 or larger.
class UnitShare {
 public:
  constexpr UnitShare() = default;
  explicit UnitShare(Single share) : value_(share.toFloat()) {}
  // A share already held as the float that equals it.
  static constexpr UnitShare ofFloat(float share) {
    UnitShare s;
    s.value_ = share;
    return s;
  }

  Single real() const { return Single::fromFloat(value_); }
  double exact() const { return value_; }
  float exactFloat() const { return value_; }

 private:
  float value_ = 0;
};

// The 16-bit value plus the product of two reals, multiplied and added in single precision and
// stored back into 16 bits: a weight summed up one share of a contribution at a time.
// The exact product is a double's (two 24-bit mantissas); where the sum clears a half by more
// than the single-precision steps may stray, they round to its nearest whole number. Large sums
// (2^21 and up) never clear it, so they too take the steps.
inline std::int16_t addProductTo16(std::int16_t value, UnitShare share, ExactReal contribution) {
  const double product = share.exact() * contribution.exact();
  const double sum = value + product;
  const double nearest = detail::nearestWhole(sum);
  if (detail::clearOfHalf(sum, nearest, detail::sumErrorBound(product, sum, 1))) {
    return saturate16(static_cast<int>(nearest));
  }
  return roundTo16(Single::fromInt(int{value}) + share.real() * contribution.real());
}

namespace detail {
// What the first product, weight * scale, adds to the bound where its single-precision result
// may leave the format's range. Below it (under 2^-126 in size) the result is lost, and the
// second product carries that loss times the share: within 2^-126 |share|. Above 2^100 it might
// be cut off at the largest value and stray by far more than any bound; the term is then 1 or
// more, which no sum clears. For the shares up to 1 and the weights the game gives it is below
// 2^-80, too small to matter.
inline double rangeErrorBound(double share, double scaled) {
  return kRangeErrorFactor * (std::abs(share) + std::abs(scaled));
}
}  // namespace detail

// The same for a contribution that is itself a product, weight * scale. Two products in single
// precision; the double's rounding of the three-way product (2^-53 of it) is far inside the
// bound.
inline std::int16_t addProductTo16(std::int16_t value, UnitShare share, ExactReal weight,
                                   ExactReal scale) {
  const double scaled = weight.exact() * scale.exact();
  const double product = share.exact() * scaled;
  const double sum = value + product;
  const double nearest = detail::nearestWhole(sum);
  const double within =
      detail::sumErrorBound(product, sum, 2) + detail::rangeErrorBound(share.exact(), scaled);
  if (detail::clearOfHalf(sum, nearest, within)) return saturate16(static_cast<int>(nearest));
  return roundTo16(Single::fromInt(int{value}) + share.real() * (weight.real() * scale.real()));
}

#if defined(__SSE2__)
namespace detail {
// The quick sums of two values side by side, in the two lanes of the machine's double vectors
// (every x86-64 has them): each lane is the same IEEE arithmetic as a double alone, and one test
// of both lanes' signs decides for the two.
using DoublePair = double __attribute__((vector_size(16)));
using FloatPair = float __attribute__((vector_size(8)));
using FloatQuad = float __attribute__((vector_size(16)));
using IntPair = int __attribute__((vector_size(8)));
using IntQuad = int __attribute__((vector_size(16)));
using ShortOctet = short __attribute__((vector_size(16)));

constexpr DoublePair both(double v) {
  return DoublePair{v, v};
}

inline DoublePair magnitudes(DoublePair v) {
  using Bits = std::uint64_t __attribute__((vector_size(16)));
  constexpr Bits kMagnitude = {~std::uint64_t{0} >> 1, ~std::uint64_t{0} >> 1};
  return std::bit_cast<DoublePair>(std::bit_cast<Bits>(v) & kMagnitude);
}

// Two ints, or two floats, as doubles by one instruction: GCC's builtin names it, clang's
// conversion finds it (GCC's converts them one by one).
inline DoublePair doublesOf(int a, int b) {
#if defined(__clang__)
  return __builtin_convertvector((IntPair{a, b}), DoublePair);
#else
  return __builtin_ia32_cvtdq2pd(IntQuad{a, b, 0, 0});
#endif
}
inline DoublePair doublesOf(float a, float b) {
#if defined(__clang__)
  return __builtin_convertvector((FloatPair{a, b}), DoublePair);
#else
  return __builtin_ia32_cvtps2pd(FloatQuad{a, b, 0, 0});
#endif
}

// One bit a lane, 1 where a comparison holds.
constexpr int kBothLanes = 0b11;
template <typename Lanes>
int holding(Lanes lanes) {
  return __builtin_ia32_movmskpd(std::bit_cast<DoublePair>(lanes));
}

// Stores the sums value + product of both values, each rounded to its nearest whole number and
// saturated, where both sums clear a half by more than the steps, `steps` products deep, may
// stray, with `alsoWithin` added (the bound and test of addProductTo16, lane by lane); then each
// is what addProductTo16 gives. Leaves both alone and answers false where either sum does not.
template <int steps>
bool storeClearSums(std::int16_t& first, std::int16_t& second, DoublePair product,
                    DoublePair alsoWithin) {
  const DoublePair sum = doublesOf(first, second) + product;
  const DoublePair nearest = (sum + both(kNoFraction)) - both(kNoFraction);
  const DoublePair within =
      both(kStepErrorFactor) * (both(steps) * magnitudes(product) + magnitudes(sum)) + alsoWithin;
  if (holding(magnitudes(sum - nearest) < both(0.5) - within) != kBothLanes) return false;
  // A clear sum lies below 2^21 in size, so its whole number is an int's; packing the two ints
  // into 16 bits saturates them.
  const ShortOctet stored =
      __builtin_ia32_packssdw128(__builtin_ia32_cvttpd2dq(nearest), IntQuad{});
  first = stored[0];
  second = stored[1];
  return true;
}

inline DoublePair sharesOf(UnitShare first, UnitShare second) {
  return doublesOf(first.exactFloat(), second.exactFloat());
}
}  // namespace detail
#endif

// addProductTo16 for two different values at once, each with its share and contribution.
inline void addProductsTo16(std::int16_t& first, std::int16_t& second, UnitShare firstShare,
                            UnitShare secondShare, ExactReal firstContribution,
                            ExactReal secondContribution) {
#if defined(__SSE2__)
  const detail::DoublePair product =
      detail::sharesOf(firstShare, secondShare) *
      detail::DoublePair{firstContribution.exact(), secondContribution.exact()};
  if (detail::storeClearSums<1>(first, second, product, detail::DoublePair{})) [[likely]]
    return;
#endif
  first = addProductTo16(first, firstShare, firstContribution);
  second = addProductTo16(second, secondShare, secondContribution);
}

// The same for the contributions weight * scale, a weight for either value and one scale.
inline void addProductsTo16(std::int16_t& first, std::int16_t& second, UnitShare firstShare,
                            UnitShare secondShare, ExactReal firstWeight, ExactReal secondWeight,
                            ExactReal scale) {
#if defined(__SSE2__)
  const detail::DoublePair share = detail::sharesOf(firstShare, secondShare);
  const detail::DoublePair scaled =
      detail::DoublePair{firstWeight.exact(), secondWeight.exact()} * scale.exact();
  // rangeErrorBound, lane by lane.
  const detail::DoublePair range = detail::both(detail::kRangeErrorFactor) *
                                   (detail::magnitudes(share) + detail::magnitudes(scaled));
  if (detail::storeClearSums<2>(first, second, share * scaled, range)) [[likely]] {
    return;
  }
#endif
  first = addProductTo16(first, firstShare, firstWeight, scale);
  second = addProductTo16(second, secondShare, secondWeight, scale);
}

}  // namespace zod::numeric
