// Division takes shortcuts rather than going step by step as the interpreter does; here they
// meet the interpreter's long division on millions of random operands, the kinds the battle
// divides and the edges of the format.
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
  const std::uint32_t sign = (a ^ b) & 0x800000;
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
  if (exp <= 0) return 0;  // far below the smallest value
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
  if (exp <= 0) return 0;
  if (exp > 255) return 0xFF7FFFFF | sign;  // the largest value of the sign
  return static_cast<std::uint32_t>(exp) << 24 | sign |
         static_cast<std::uint32_t>(man >> 8 & 0x7FFFFF);
}

void expectLongDivision(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t got = (Single::fromBits(a) / Single::fromBits(b)).bits();
  ASSERT_EQ(got, byLongDivision(a, b)) << std::hex << a << " / " << b;
}

TEST(SingleDivision, MatchesTheInterpretersLongDivision) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0xFFFFFF);  // with the sign bit
  std::uniform_int_distribution<std::uint32_t> exponent(0x60, 0xA0);
  for (int n = 0; n < 3'000'000; ++n) {
    const std::uint32_t a = exponent(random) << 24 | fraction(random);
    // Every third divisor shares most of the dividend's bits, where the quotient is near 1.
    std::uint32_t b = exponent(random) << 24 | fraction(random);
    if (n % 3 == 0) b = (a ^ (fraction(random) & 0xFF)) + (static_cast<std::uint32_t>(n % 2) << 24);
    // Every third ends in zeros, as a whole number does, which the shortcut takes in one step.
    if (n % 3 == 1) b &= 0xFF800000 | (0x7FFFFF << (n / 3 % 24));
    expectLongDivision(a, b);
  }
}

// The quotients the battle takes: a difference of map positions over another one nudged off 0,
// a random draw over a whole number, a whole number over a root.
TEST(SingleDivision, OfTheBattlesOperandsMatchesTheLongDivision) {
  using namespace literals;
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> difference(-2000, 2000);
  std::uniform_int_distribution<int> whole(1, 30000);
  std::uniform_real_distribution<float> draw(0.0F, 2.0F);
  for (int n = 0; n < 1'000'000; ++n) {
    const Single across = Single::fromInt(difference(random));
    if (!across.isZero()) {
      expectLongDivision(across.bits(), (Single::fromInt(difference(random)) + 0.0001_sg).bits());
    }
    expectLongDivision(Single::fromFloat(draw(random)).bits(),
                       Single::fromInt(whole(random)).bits());
    expectLongDivision(Single::fromInt(whole(random)).bits(),
                       sqrt(Single::fromInt(whole(random))).bits());
  }
}

// Where the rounding or the range decides: mantissas whose quotient lands on the 32 bits' edge
// (dividend just below, at or above the divisor), divisors of every run of trailing zeros, and
// exponents at the format's ends, where the quotient comes out as 0 or the largest value.
TEST(SingleDivision, AtTheEdgesMatchesTheLongDivision) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
  std::uniform_int_distribution<int> nudge(-3, 3);
  for (int n = 0; n < 300'000; ++n) {
    const std::uint32_t bFraction = fraction(random) & (0x7FFFFF << (n % 24));
    const std::uint32_t b = 0x80000000 | bFraction;
    const auto aFraction =
        static_cast<std::uint32_t>(static_cast<int>(bFraction) + nudge(random)) & 0x7FFFFF;
    expectLongDivision(0x80000000 | aFraction, b);
    expectLongDivision(0x80000000 | fraction(random), b);
  }
  for (const std::uint32_t aExp : {0x01U, 0x02U, 0x40U, 0x81U, 0xC0U, 0xFEU, 0xFFU}) {
    for (const std::uint32_t bExp : {0x01U, 0x02U, 0x40U, 0x81U, 0xC0U, 0xFEU, 0xFFU}) {
      for (int n = 0; n < 200; ++n) {
        expectLongDivision(aExp << 24 | fraction(random) | (n % 2 == 0 ? 0x800000 : 0),
                           bExp << 24 | (fraction(random) & (0x7FFFFF << (n % 24))));
      }
      expectLongDivision(aExp << 24, bExp << 24 | 0x7FFFFF);
      expectLongDivision(aExp << 24 | 0x7FFFFF, bExp << 24);
    }
  }
}

}  // namespace
}  // namespace zod::numeric
