// Some operations take a shortcut for the common case instead of the interpreter's steps; here
// each shortcut meets the steps, worked out the long way, on random operands of every exponent.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/numeric/single.h"

namespace zod::numeric {
namespace {

// The conversions to an integer step by step: the mantissa as a fixed-point number whose bits
// from 8 up are the integer part and whose bit 7 is the half, clamped into int's range.
struct LongWay {
  static std::uint64_t fixedPoint(std::uint32_t bits) {
    if (bits >> 24 == 0) return 0;
    const int shift = static_cast<int>(bits >> 24) - 152;
    const std::uint64_t man = std::uint64_t{bits & 0x7FFFFF} << 8 | 0x80000000;
    if (shift >= 24) return std::numeric_limits<std::uint64_t>::max();
    return shift >= 0 ? man << shift : shift > -64 ? man >> -shift : 0;
  }
  static int clamp(std::uint64_t magnitude, std::uint32_t bits) {
    constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
    if ((bits & 0x800000) != 0) {
      return magnitude > kMax ? std::numeric_limits<int>::min() : -static_cast<int>(magnitude);
    }
    return magnitude > kMax ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
  }
  static int nearest(std::uint32_t bits) {
    std::uint64_t fixed = fixedPoint(bits);
    if (fixed == std::numeric_limits<std::uint64_t>::max()) return clamp(fixed, bits);
    if ((fixed & 0x80) != 0) fixed += 0x80;
    return clamp(fixed >> 8, bits);
  }
  static int trunc(std::uint32_t bits) { return clamp(fixedPoint(bits) >> 8, bits); }
  static int floor(std::uint32_t bits) {
    const int whole = trunc(bits);
    const bool fractionLeft = Single::fromBits(bits) != Single::fromInt(whole);
    const bool negative = (bits & 0x800000) != 0 && bits >> 24 != 0;
    return negative && fractionLeft && whole > std::numeric_limits<int>::min() ? whole - 1 : whole;
  }
};

TEST(SingleShortcut, ConversionsToIntegerMatchTheSteps) {
  std::mt19937 random(20261226);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0xFFFFFF);  // with the sign bit
  // Every exponent, the ones around the integers most often, and the fractions next to a half
  // (the low bits all 0 or all 1) as often as any others.
  std::uniform_int_distribution<std::uint32_t> anyExponent(0, 0xFF);
  std::uniform_int_distribution<std::uint32_t> nearExponent(0x7C, 0xB2);
  for (int n = 0; n < 300000; ++n) {
    std::uint32_t low = fraction(random);
    if (n % 4 == 1) low &= 0xFFFF00;
    if (n % 4 == 2) low |= 0x0000FF;
    const std::uint32_t exponent = n % 2 == 0 ? anyExponent(random) : nearExponent(random);
    const std::uint32_t bits = exponent << 24 | low;
    const Single v = Single::fromBits(bits);
    ASSERT_EQ(v.toInt(), LongWay::nearest(v.bits())) << std::hex << bits;
    ASSERT_EQ(v.truncInt(), LongWay::trunc(v.bits())) << std::hex << bits;
    ASSERT_EQ(v.floorInt(), LongWay::floor(v.bits())) << std::hex << bits;
  }
}

// An IEEE single brought over case by case: NaN, the subnormals, infinity, and the exponent
// moved from IEEE's bias to the format's, the largest beyond its range.
std::uint32_t fromFloatByCases(std::uint32_t ieee) {
  const auto pack = [](int exp, std::uint32_t fraction, bool neg) -> std::uint32_t {
    if (exp <= 0) return 0;
    if (exp > 255) return 0xFF7FFFFF | (neg ? 0x800000 : 0);
    return static_cast<std::uint32_t>(exp) << 24 | (neg ? 0x800000 : 0) | (fraction & 0x7FFFFF);
  };
  const int exp = static_cast<int>(ieee >> 23 & 0xFF);
  const bool neg = (ieee >> 31) != 0;
  std::uint32_t fraction = ieee & 0x7FFFFF;
  if (exp == 0xFF && fraction != 0) return 0;
  if (exp == 0) {
    if (fraction == 0) return 0;
    const int top = std::bit_width(fraction) - 1;
    return pack(top - 149 + 129, fraction << (23 - top), neg);
  }
  if (exp == 0xFF) return pack(256, 0, neg);
  return pack(exp + 2, fraction, neg);
}

TEST(SingleShortcut, AFloatComesOverAsByTheCases) {
  std::mt19937 random(20261230);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
  for (std::uint32_t top = 0; top < 0x200; ++top) {  // the sign and every exponent
    for (int n = 0; n < 2000; ++n) {
      const std::uint32_t low = n == 0 ? 0 : n == 1 ? 0x7FFFFF : n == 2 ? 1 : fraction(random);
      const std::uint32_t ieee = top << 23 | low;
      ASSERT_EQ(Single::fromFloat(std::bit_cast<float>(ieee)).bits(), fromFloatByCases(ieee))
          << std::hex << ieee;
    }
  }
}

// The double of a value against the format's definition, +-(1 + fraction / 2^23) * 2^(exponent -
// 129), for the sign and every exponent, exponent 0 (the value 0) among them.
TEST(SingleShortcut, TheDoubleIsTheValueTheBitsDefine) {
  std::mt19937 random(20261232);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
  for (std::uint32_t exponent = 0; exponent <= 0xFF; ++exponent) {
    for (const std::uint32_t sign : {0U, 0x800000U}) {
      for (int n = 0; n < 2000; ++n) {
        const std::uint32_t low = n == 0 ? 0 : n == 1 ? 0x7FFFFF : n == 2 ? 1 : fraction(random);
        const Single x = Single::fromBits(exponent << 24 | sign | low);
        const double magnitude =
            exponent == 0 ? 0 : std::ldexp(1 + low * 0x1p-23, static_cast<int>(exponent) - 129);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(x.toDouble()),
                  std::bit_cast<std::uint64_t>(sign != 0 && exponent != 0 ? -magnitude : magnitude))
            << std::hex << x.bits();
      }
    }
  }
}

TEST(SingleShortcut, TheFractionalPartIsWhatTheSubtractionGives) {
  const auto bySubtraction = [](Single x) { return x - Single::fromInt(x.floorInt()); };
  // Every value from 1 up to 8, where the bearings' angles lie.
  for (std::uint32_t exponent = 0x81; exponent <= 0x83; ++exponent) {
    for (std::uint32_t fraction = 0; fraction <= 0x7FFFFF; ++fraction) {
      const Single x = Single::fromBits(exponent << 24 | fraction);
      ASSERT_EQ(x.fractionalPart(), bySubtraction(x)) << std::hex << x.bits();
    }
  }
  // Random values of every larger exponent up to INT's range, whole numbers among them.
  std::mt19937 random(20261230);
  std::uniform_int_distribution<std::uint32_t> exponent(0x84, 0x9F);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
  for (int n = 0; n < 300000; ++n) {
    std::uint32_t low = fraction(random);
    if (n % 2 == 1) low &= 0x7FFFFF << (n / 2 % 24);
    const Single x = Single::fromBits(exponent(random) << 24 | low);
    ASSERT_EQ(x.fractionalPart(), bySubtraction(x)) << std::hex << x.bits();
  }
}

// Every value from 0 up to 1 in steps of 2^-24, 2^-24 itself (which the subtraction leaves as 1)
// among them.
TEST(SingleShortcut, OneMinusAFineFractionIsWhatTheSubtractionGives) {
  using namespace literals;
  EXPECT_EQ(Single::fromBits(0x69000000).oneMinusFineFraction(), 1.0_sg);  // 2^-24
  for (int steps = 0; steps < 1 << 24; ++steps) {
    const Single x =
        steps == 0 ? Single() : Single::fromBits(Single::fromInt(steps).bits() - (24U << 24));
    ASSERT_EQ(x.oneMinusFineFraction(), 1.0_sg - x) << steps;
  }
}

// A function's result added to a value, against the result brought into the format and added:
// values of every exponent (most where the shortcut serves, the bearings' quarter turns among
// them), results of both signs from far below to beyond the value, and results whose cut-off
// bits are all 0 or all 1, which line up with the value's guard bits exactly or nearly.
TEST(SingleShortcut, AFunctionResultAddedIsWhatTheSumOfTheResultGives) {
  using namespace literals;
  std::mt19937_64 random(20261226);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0x7FFFFF);
  std::uniform_int_distribution<std::uint32_t> anyExponent(0, 0xFF);
  std::uniform_int_distribution<std::uint32_t> servedExponent(0x41, 0x97);
  std::uniform_int_distribution<int> placesBelow(-2, 24);
  std::uniform_int_distribution<std::uint64_t> resultFraction(0, (std::uint64_t{1} << 52) - 1);
  for (int n = 0; n < 2000000; ++n) {
    const Single x =
        n % 5 == 0 ? 1.56976_sg
        : n % 5 == 1
            ? 4.70928_sg
            : Single::fromBits((n % 5 == 2 ? anyExponent(random) : servedExponent(random)) << 24 |
                               fraction(random) | (n % 7 == 0 ? 0x800000U : 0));
    std::uint64_t low = resultFraction(random);
    if (n % 3 == 1) low &= ~std::uint64_t{0x3FFFFFFF};
    if (n % 3 == 2) low |= 0x3FFFFFFF;
    const int exponent = static_cast<int>(x.bits() >> 24) - 129 - placesBelow(random);
    const double size =
        std::ldexp(std::bit_cast<double>(low | std::uint64_t{1023} << 52), exponent);
    const double v = n % 2 == 0 ? size : -size;
    ASSERT_EQ(Single::plusFunctionResult(x, v), x + Single::fromFunctionResult(v))
        << std::hex << x.bits() << " " << std::bit_cast<std::uint64_t>(v);
  }
}

TEST(SingleShortcut, AnIntComesOverAsTheWideIntegerDoes) {
  // Every int near the range the battle uses, then random ones of every size.
  for (int v = -(1 << 20); v <= 1 << 20; ++v) {
    ASSERT_EQ(Single::fromInt(v).bits(), Single::fromInt(static_cast<long long>(v)).bits()) << v;
  }
  std::mt19937 random(20261228);
  std::uniform_int_distribution<int> width(0, 31);
  for (int n = 0; n < 300000; ++n) {
    const auto bits = static_cast<std::uint32_t>(random()) >> width(random);
    const int v = static_cast<int>(n % 2 == 0 ? bits : 0 - bits);
    ASSERT_EQ(Single::fromInt(v).bits(), Single::fromInt(static_cast<long long>(v)).bits()) << v;
  }
  for (const int v : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0x1000000,
                      0xFFFFFF, -0x1000000, -0xFFFFFF}) {
    EXPECT_EQ(Single::fromInt(v).bits(), Single::fromInt(static_cast<long long>(v)).bits()) << v;
  }
}

TEST(SingleShortcut, ComparisonsOrderAsTheValues) {
  std::mt19937 random(20261231);
  std::uniform_int_distribution<std::uint32_t> anyBits;
  std::uniform_int_distribution<std::uint32_t> lowBits(0, 3);
  for (int n = 0; n < 1000000; ++n) {
    const Single a = Single::fromBits(anyBits(random));
    // The other one often a last bit away, of the other sign, or 0.
    const std::uint32_t near = (a.bits() & ~std::uint32_t{3}) | lowBits(random);
    const Single b = Single::fromBits(n % 3 == 0   ? anyBits(random)
                                      : n % 3 == 1 ? near
                                                   : near ^ (n % 2 == 0 ? 0x800000 : 0xFF000000));
    ASSERT_EQ(a <=> b, a.toDouble() <=> b.toDouble()) << std::hex << a.bits() << " " << b.bits();
  }
}

}  // namespace
}  // namespace zod::numeric
