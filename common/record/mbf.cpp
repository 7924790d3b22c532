#include "common/record/mbf.h"

#include <cmath>

namespace zod::record {
namespace {

constexpr int kExponentBias = 129;  // exponent of the value 1 is 129 (0x81)
constexpr int kFractionBits = 23;
constexpr std::uint32_t kFractionMask = (1u << kFractionBits) - 1;

}  // namespace

MbfBytes toMbf(float value) {
  if (std::isnan(value) || value == 0) return {0, 0, 0, 0};
  const bool negative = std::signbit(value);
  int power = 0;
  // value = m * 2^power with 0.5 <= |m| < 1, that is (1 + f) * 2^(power - 1).
  const double m = std::frexp(std::fabs(static_cast<double>(value)), &power);
  int exponent = power - 1 + kExponentBias;
  std::uint32_t fraction = 0;
  if (exponent < 1) return {0, 0, 0, 0};
  if (exponent > 255 || std::isinf(value)) {
    exponent = 255;
    fraction = kFractionMask;
  } else {
    // A single's 24 significant bits fit the format's 24 exactly.
    fraction = static_cast<std::uint32_t>(std::ldexp(2 * m - 1, kFractionBits)) & kFractionMask;
  }
  return {static_cast<std::uint8_t>(fraction & 0xFF), static_cast<std::uint8_t>(fraction >> 8),
          static_cast<std::uint8_t>(((fraction >> 16) & 0x7F) | (negative ? 0x80 : 0)),
          static_cast<std::uint8_t>(exponent)};
}

double fromMbf(const MbfBytes& bytes) {
  const int exponent = bytes[3];
  if (exponent == 0) return 0;
  const std::uint32_t fraction = static_cast<std::uint32_t>(bytes[0]) |
                                 static_cast<std::uint32_t>(bytes[1]) << 8 |
                                 static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16;
  const double magnitude = std::ldexp(
      1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits), exponent - kExponentBias);
  return (bytes[2] & 0x80) != 0 ? -magnitude : magnitude;
}

}  // namespace zod::record
