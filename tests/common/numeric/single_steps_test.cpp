// Addition, subtraction, multiplication and the return of a function's result work on the stored
// bits in one pass; here they meet the interpreter's steps (spread out, lined up, rounded, packed)
// on millions of random operands of every exponent, with the patterns where rounding and its
// quirks decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "common/numeric/single.h"

namespace zod::numeric {
namespace {

// A value spread out: a 32-bit mantissa with the leading 1 in bit 31 and eight guard bits.
struct Spread {
  int exp = 0;
  std::uint64_t man = 0;
  bool neg = false;
};

Spread spread(std::uint32_t bits) {
  return {static_cast<int>(bits >> 24), std::uint64_t{bits & 0x7FFFFF} << 8 | 0x80000000,
          (bits & 0x800000) != 0};
}

std::uint32_t pack(int exp, std::uint64_t man24, bool neg) {
  if (exp <= 0) return 0;
  if (exp > 255) return 0xFF7FFFFF | (neg ? 0x800000 : 0);
  return static_cast<std::uint32_t>(exp) << 24 | (neg ? 0x800000 : 0) |
         (static_cast<std::uint32_t>(man24) & 0x7FFFFF);
}

std::uint32_t normalise(Spread s) {
  if (s.man == 0 || s.exp <= 0) return 0;
  if (s.man < 0x7FFFFFFF) {
    const int shift = std::countl_zero(static_cast<std::uint32_t>(s.man));
    s.man <<= shift;
    s.exp -= shift;
  }
  const std::uint64_t guard = s.man & 0xFF;
  const bool up = guard > 0x80 || (guard == 0x80 && (s.man & 0x100) != 0);
  s.man = (s.man & 0xFFFFFF00) + (up ? 0x100 : 0);
  if (s.man >= 0x100000000) {
    ++s.exp;
    s.man >>= 1;
  }
  return pack(s.exp, s.man >> 8, s.neg);
}

// The interpreter's addition: the smaller operand lined up under the larger, a sticky bit only
// when bits were lost, a guard bit cleared in some subtractions.
std::uint32_t addBySteps(std::uint32_t a, std::uint32_t b) {
  Spread l = spread(a);
  Spread r = spread(b);
  if (a >> 24 == 0) l = {};
  if (b >> 24 == 0) r = {};
  if (r.exp == 0) return normalise(l);
  if (l.exp == 0) return normalise(r);
  if (l.exp > r.exp || (l.exp == r.exp && l.man > r.man)) std::swap(l, r);
  const int gap = r.exp - l.exp;
  const bool nothingLost = gap < 64 && (l.man & ((std::uint64_t{1} << gap) - 1)) == 0;
  const bool subtract = l.neg != r.neg;
  l.man = gap < 64 ? l.man >> gap : 0;
  if (subtract && (l.man < 0x80 || (l.man == 0x80 && nothingLost))) return normalise(r);
  Spread out{r.exp, 0, subtract ? r.neg : l.neg};
  if (!subtract) {
    out.man = l.man + r.man;
    if (out.man >= 0x100000000) {
      ++out.exp;
      out.man >>= 1;
    }
    if (!nothingLost) out.man |= 1;
  } else {
    out.man = r.man - l.man;
    if ((out.man & 0x1C0) == 0x80 && (out.man & 0x1DF) != 0x80) out.man &= ~std::uint64_t{0x80};
  }
  return normalise(out);
}

// The interpreter's product: 28 bits kept, cut off (29 when the 29th would be the only one set),
// a 9 in the last four made an 8, then rounded.
std::uint32_t multiplyBySteps(std::uint32_t a, std::uint32_t b) {
  if (a >> 24 == 0 || b >> 24 == 0) return 0;
  const Spread l = spread(a);
  const Spread r = spread(b);
  Spread p{l.exp + r.exp - 160, l.man * r.man, l.neg != r.neg};
  if (p.exp < -31) return 0;
  int shift = std::bit_width(p.man) - 29;
  if ((p.man >> shift) > (std::uint64_t{1} << 28)) ++shift;
  p.man >>= shift;
  p.exp += shift;
  if ((p.man & 0xF) == 0x9) p.man &= ~std::uint64_t{1};
  return normalise(p);
}

// A result of the elementary functions, computed in double precision, brought back into the
// format: the top 24 bits cut off, 23 for a value below 2^23 that is no power of two.
std::uint32_t functionResultBySteps(double v) {
  if (std::isnan(v) || v == 0) return 0;
  const bool neg = v < 0;
  const double magnitude = std::fabs(v);
  if (std::isinf(magnitude)) return pack(256, 0, neg);
  const auto ieee = std::bit_cast<std::uint64_t>(magnitude);
  const int ieeeExponent = static_cast<int>(ieee >> 52);
  const std::uint64_t fraction = ieee & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t man = (fraction | std::uint64_t{1} << 52) >> 29;
  if (magnitude < 0x1p23 && fraction != 0) man &= ~std::uint64_t{1};
  return pack(ieeeExponent - 1023 + 129, man, neg);
}

// Random stored values; the low bits all 0, all 1 or next to a half as often as any others,
// since those are where the guard bits and the sticky bit decide.
class Operands {
 public:
  explicit Operands(std::uint32_t seed) : random_(seed) {}

  std::uint32_t fraction() {  // with the sign bit
    std::uint32_t f = random_() & 0xFFFFFF;
    switch (random_() % 6) {
      case 0:
        f &= ~((std::uint32_t{1} << random_() % 24) - 1);
        break;
      case 1:
        f |= (std::uint32_t{1} << random_() % 24) - 1;
        break;
      case 2:
        f = (f & 0xFFFF00) | 0x80 | (random_() % 2);
        break;
      default:
        break;
    }
    return f;
  }
  std::uint32_t exponent(std::uint32_t lo, std::uint32_t hi) {
    return lo + random_() % (hi - lo + 1);
  }
  std::uint32_t value(std::uint32_t exp) { return exp << 24 | fraction(); }
  std::uint32_t below(std::uint32_t n) { return random_() % n; }

 private:
  std::mt19937 random_;
};

TEST(SingleSteps, SumsAndDifferencesMatchTheSteps) {
  Operands random(20261227);
  for (int n = 0; n < 3'000'000; ++n) {
    // Exponents close together most of the time, where the operands overlap; any at all, the
    // edges of the range included, the rest.
    const std::uint32_t ea = random.exponent(0, 255);
    std::uint32_t eb = random.exponent(0, 255);
    if (n % 4 != 0) {
      const int near = static_cast<int>(ea) + static_cast<int>(random.below(61)) - 30;
      eb = static_cast<std::uint32_t>(std::clamp(near, 0, 255));
    }
    const std::uint32_t a = random.value(ea);
    std::uint32_t b = random.value(eb);
    if (n % 16 == 1) b = a ^ 0x800000;                        // x - x
    if (n % 16 == 2) b = (a ^ 0x800000) + random.below(512);  // nearly equal, opposite
    if (n % 16 == 3) b = a + (random.below(2) << 24);         // x and x or 2x
    const Single x = Single::fromBits(a);
    const Single y = Single::fromBits(b);
    ASSERT_EQ((x + y).bits(), addBySteps(x.bits(), y.bits())) << std::hex << a << " + " << b;
    ASSERT_EQ((x - y).bits(), addBySteps(x.bits(), (-y).bits())) << std::hex << a << " - " << b;
  }
}

TEST(SingleSteps, ProductsMatchTheSteps) {
  Operands random(20261228);
  for (int n = 0; n < 3'000'000; ++n) {
    // Any exponents, and those whose product lands next to either end of the range.
    const std::uint32_t ea = random.exponent(0, 255);
    std::uint32_t eb = random.exponent(0, 255);
    if (n % 3 != 0) {
      const int edge = n % 3 == 1 ? 129 : 129 + 255;
      const int near = edge - static_cast<int>(ea) + static_cast<int>(random.below(5)) - 2;
      eb = static_cast<std::uint32_t>(std::clamp(near, 0, 255));
    }
    const std::uint32_t a = random.value(ea);
    const std::uint32_t b = random.value(eb);
    const Single x = Single::fromBits(a);
    const Single y = Single::fromBits(b);
    ASSERT_EQ((x * y).bits(), multiplyBySteps(x.bits(), y.bits())) << std::hex << a << " * " << b;
  }
}

TEST(SingleSteps, FunctionResultsComeBackAsByTheSteps) {
  std::mt19937_64 random(20261229);
  // Every double exponent, the special values among them, with fractions of every pattern.
  for (int n = 0; n < 2'000'000; ++n) {
    std::uint64_t bits = random();
    if (n % 4 == 1) bits &= ~((std::uint64_t{1} << random() % 53) - 1);
    if (n % 4 == 2) bits = (bits & 0xFFF0000000000000) | (random() % 4);
    if (n % 8 == 3) bits = (bits & 0x800FFFFFFFFFFFFF) | (1023 + random() % 60 - 30) << 52;
    const double v = std::bit_cast<double>(bits);
    ASSERT_EQ(Single::fromFunctionResult(v).bits(), functionResultBySteps(v)) << std::hex << bits;
  }
  for (const double v :
       {0.0, -0.0, 0x1p23, 0x1p-200, 0x1p300, -0x1p300, 1.0 / 0.0, -1.0 / 0.0, std::nan("")}) {
    EXPECT_EQ(Single::fromFunctionResult(v).bits(), functionResultBySteps(v)) << v;
  }
}

}  // namespace
}  // namespace zod::numeric
