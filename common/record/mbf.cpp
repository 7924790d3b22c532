/*
 * Converts between a float and its four stored bytes through the bit pattern of numeric::Single,
 * lowest byte first in both directions.
 */
#include "common/record/mbf.h"

#include "common/numeric/single.h"

namespace zod::record {

MbfBytes toMbf(float value) {
  const std::uint32_t bits = numeric::Single::fromFloat(value).bits();
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

double fromMbf(const MbfBytes& bytes) {
  // Each byte is widened before its shift; left as a promoted int, a high byte of 0x80 or more
  // would reach the sign bit.
  const std::uint32_t bits =
      static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return numeric::Single::fromBits(bits).toDouble();
}

}  // namespace zod::record
