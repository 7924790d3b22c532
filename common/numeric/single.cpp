#include "common/numeric/single.h"

#include <cmath>

namespace zod::numeric {

Single Single::fromFunctionResult(double v) {
  if (std::isnan(v) || v == 0) return Single();
  const bool neg = v < 0;
  const double magnitude = std::fabs(v);
  if (std::isinf(magnitude)) return pack(256, 0, neg);
  // The reference interpreter picks the scale as trunc(log2(v) - 23) and cuts the mantissa off at
  // that scale: the top 24 bits of the double's, not rounded. Below 2^23 the truncation of the
  // logarithm goes up, so only 23 bits are kept and the last one is 0; a power of two is exact
  // whichever scale is taken.
  const auto ieee = std::bit_cast<std::uint64_t>(magnitude);
  const int ieeeExponent = static_cast<int>(ieee >> 52);  // bias 1023, magnitude >= 2^-1022 here
  const std::uint64_t fraction = ieee & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t man = (fraction | std::uint64_t{1} << 52) >> 29;
  if (magnitude < 0x1p23 && fraction != 0) man &= ~std::uint64_t{1};
  return pack(ieeeExponent - 1023 + 129, man, neg);
}

Single sin(Single x) {
  return Single::fromFunctionResult(std::sin(x.toDouble()));
}

Single cos(Single x) {
  return Single::fromFunctionResult(std::cos(x.toDouble()));
}

Single atan(Single x) {
  return Single::fromFunctionResult(std::atan(x.toDouble()));
}

Single sqrt(Single x) {
  return x.isNegative() ? Single() : Single::fromFunctionResult(std::sqrt(x.toDouble()));
}

}  // namespace zod::numeric
