#pragma once
// A heading's weight plus a share of a contribution, exactly as numeric::addProductTo16 adds it,
// for the captain's pairs of ships: the reals come with the doubles they equal, worked out once a
// pair and not once a heading, and the quick sum is taken inline; where it cannot decide,
// addProductTo16 itself does the sum.

#include <cmath>
#include <cstdint>

#include "common/numeric/rounding.h"
#include "common/numeric/single.h"

namespace zod::battle {

// A real and the double it equals.
struct ExactReal {
  numeric::Single real;
  double exact = 0;

  constexpr ExactReal() = default;
  constexpr explicit ExactReal(numeric::Single value) : real(value), exact(value.toDouble()) {}
};

// numeric::addProductTo16(weight, share, contribution).
inline std::int16_t addShare(std::int16_t weight, ExactReal share, ExactReal contribution) {
  const double product = share.exact * contribution.exact;
  const double sum = weight + product;
  const double nearest = numeric::detail::nearestWhole(sum);
  if (std::abs(product) < 16384.0 && numeric::detail::clearOfHalf(sum, nearest)) {
    return numeric::saturate16(static_cast<int>(nearest));
  }
  return numeric::addProductTo16(weight, share.real, contribution.real);
}

// numeric::addProductTo16(weight, share, points, scale).
inline std::int16_t addScaledShare(std::int16_t weight, ExactReal share, ExactReal points,
                                   ExactReal scale) {
  const double contribution = points.exact * scale.exact;
  const double sum = weight + share.exact * contribution;
  const double nearest = numeric::detail::nearestWhole(sum);
  if (std::abs(contribution) < 16384.0 && std::abs(share.exact) <= 1.0 &&
      numeric::detail::clearOfHalf(sum, nearest)) {
    return numeric::saturate16(static_cast<int>(nearest));
  }
  return numeric::addProductTo16(weight, share.real, points.real, scale.real);
}

}  // namespace zod::battle
