#include "common/numeric/single.h"

#include <cmath>

namespace zod::numeric {

Single Single::fromFunctionResult(double v) {
  if (std::isnan(v) || v == 0) return Single();
  const bool neg = v < 0;
  const double magnitude = std::fabs(v);
  if (std::isinf(magnitude)) return pack(256, 0, neg);
  // The reference interpreter picks the scale from a rounded logarithm and cuts the mantissa off
  // at that scale; for most values that leaves 23 bits, the last one 0.
  int exp = static_cast<int>(std::trunc(std::log(magnitude) / std::log(2.0) - 23));
  auto man = static_cast<std::uint64_t>(std::trunc(std::ldexp(magnitude, -exp)));
  exp += kIntBias;
  while (man <= kFractionMask) {
    man <<= 1;
    --exp;
  }
  while (man > 0xFFFFFF) {
    man >>= 1;
    ++exp;
  }
  return pack(exp, man, neg);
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
