// Division takes a shortcut rather than going step by step as the interpreter does; here the
// shortcut meets the interpreter's long division on many random operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "common/numeric/single.h"

namespace zod::numeric {
namespace {

// The interpreter's division of two non-zero values, one quotient bit per step against a
// divisor halved (and cut off) each step, rounded as every result is.
std::uint32_t byLongDivision(std::uint32_t a, std::uint32_t b) {
  const auto spread = [](std::uint32_t v) {
    return std::uint64_t{(v & 0x7FFFFF) << 8} | 0x80000000;
  };
  std::uint64_t rest = spread(a);
  std::uint64_t man = 0;
  int exp = static_cast<int>(a >> 24) - static_cast<int>(b >> 24) + 161;
  for (std::uint64_t d = spread(b); d > 0; d >>= 1) {
    man <<= 1;
    --exp;
    if (rest > d) {
      rest -= d;
      ++man;
    }
  }
  while (man < 0x7FFFFFFF) {
    man <<= 1;
    --exp;
  }
  const std::uint64_t guard = man & 0xFF;
  man = (man & 0xFFFFFF00) + ((guard > 0x80 || (guard == 0x80 && (man & 0x100))) ? 0x100 : 0);
  if (man >= 0x100000000) {
    man >>= 1;
    ++exp;
  }
  const std::uint32_t sign = (a ^ b) & 0x800000;
  return static_cast<std::uint32_t>(exp) << 24 | sign |
         static_cast<std::uint32_t>(man >> 8 & 0x7FFFFF);
}

TEST(SingleDivision, MatchesTheInterpretersLongDivision) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0xFFFFFF);  // with the sign bit
  std::uniform_int_distribution<std::uint32_t> exponent(0x60, 0xA0);
  for (int n = 0; n < 300000; ++n) {
    const std::uint32_t a = exponent(random) << 24 | fraction(random);
    // Every third divisor shares most of the dividend's bits, where the quotient is near 1.
    std::uint32_t b = exponent(random) << 24 | fraction(random);
    if (n % 3 == 0) b = (a ^ (fraction(random) & 0xFF)) + (static_cast<std::uint32_t>(n % 2) << 24);
    // Every third ends in zeros, as a whole number does, which the shortcut takes in one step.
    if (n % 3 == 1) b &= 0xFF800000 | (0x7FFFFF << (n / 3 % 24));
    const std::uint32_t got = (Single::fromBits(a) / Single::fromBits(b)).bits();
    ASSERT_EQ(got, byLongDivision(a, b)) << std::hex << a << " / " << b;
  }
}

}  // namespace
}  // namespace zod::numeric
