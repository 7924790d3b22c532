#include "common/numeric/single_sums.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zod::numeric {
namespace {

using namespace literals;

// Operands for the weighted sums: 16-bit values, mostly the sizes weights have, and reals of
// exponents in a range with their bits at random.
class WeightedSum : public ::testing::Test {
 protected:
  std::mt19937_64 gen{20261226};
  std::uniform_int_distribution<int> anyValue{std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max()};
  std::uniform_int_distribution<std::uint32_t> anyBits;
  std::uniform_int_distribution<int> nudge{-40, 40};

  Single withExponent(std::uint32_t low, std::uint32_t high) {
    const std::uint32_t exponent = std::uniform_int_distribution<std::uint32_t>(low, high)(gen);
    return Single::fromBits((anyBits(gen) & 0xFFFFFF) | exponent << 24);
  }
  int anyWeight(int i) { return i % 4 == 0 ? anyValue(gen) : anyValue(gen) % 3000; }
  // A half that value + the product is to land near.
  Single anyHalf() { return Single::fromInt(anyValue(gen) % 5000) + 0.5_sg; }
  Single nudged(Single x) {
    return Single::fromBits(x.bits() + static_cast<std::uint32_t>(nudge(gen)));
  }
};

// addProductTo16 against the single-precision product and sum it stands for: random operands,
// sums landing close to a half (where the sum's rounding decides), products of every size and
// the field's ends.
// The two-value form takes each case with the one before it, every value against its own steps.
TEST_F(WeightedSum, GivesTheRoundedSingleSum) {
  struct Case {
    int value;
    Single share;
    Single contribution;
    std::int16_t steps() const { return roundTo16(Single::fromInt(value) + share * contribution); }
  };
  Case previous{0, Single(), Single()};
  const auto check = [&previous](int value, Single share, Single contribution) {
    const Case now{value, share, contribution};
    const auto v = static_cast<std::int16_t>(value);
    ASSERT_EQ(addProductTo16(v, UnitShare(share), contribution), now.steps())
        << value << " + " << share.toDouble() << " * " << contribution.toDouble();
    auto first = static_cast<std::int16_t>(previous.value);
    std::int16_t second = v;
    addProductsTo16(first, second, UnitShare(previous.share), UnitShare(share),
                    previous.contribution, contribution);
    ASSERT_EQ(first, previous.steps()) << "with " << value;
    ASSERT_EQ(second, now.steps()) << "after " << previous.value;
    previous = now;
  };
  for (int i = 0; i < 2'000'000; ++i) {
    const int value = anyWeight(i);
    // Operands of every size around the field's, their bits at random.
    const Single share = withExponent(110, 129);  // below 1
    check(value, share, withExponent(100, 160));
    check(value, withExponent(100, 160), withExponent(100, 160));
    // A contribution that brings the sum within a few last bits of a half.
    const Single contribution = (anyHalf() - Single::fromInt(value)) / share;
    check(value, share, nudged(contribution));
    check(value, share, contribution);
  }
  for (const int value : {-32768, -32767, -1, 0, 1, 32766, 32767}) {
    for (const double product : {0.0, 0.5, -0.5, 0.49999997, 1.5, -16383.5, 16383.5, 32767.5,
                                 65535.0, -65536.0, 1e-30, -1e-30, 1e30, -1e30}) {
      check(value, Single::fromFloat(1.0F), Single::fromFloat(static_cast<float>(product)));
      check(value, Single::fromFloat(0.5F), Single::fromFloat(static_cast<float>(2 * product)));
    }
  }
}

// The three-way form against the products and the sum in single precision: shares up to 1,
// weights of the sizes a contribution has, sums near a half among them.
// The two-value form as above, the scale the later case's for both.
TEST_F(WeightedSum, OfAScaledWeightGivesTheRoundedSingleSum) {
  struct Case {
    int value;
    Single share;
    Single weight;
    std::int16_t steps(Single scale) const {
      return roundTo16(Single::fromInt(value) + share * (weight * scale));
    }
  };
  Case previous{0, Single(), Single()};
  const auto check = [&previous](int value, Single share, Single weight, Single scale) {
    const Case now{value, share, weight};
    const auto v = static_cast<std::int16_t>(value);
    ASSERT_EQ(addProductTo16(v, UnitShare(share), weight, scale), now.steps(scale))
        << value << " + " << share.toDouble() << " * " << weight.toDouble() << " * "
        << scale.toDouble();
    auto first = static_cast<std::int16_t>(previous.value);
    std::int16_t second = v;
    addProductsTo16(first, second, UnitShare(previous.share), UnitShare(share), previous.weight,
                    weight, scale);
    ASSERT_EQ(first, previous.steps(scale)) << "with " << value;
    ASSERT_EQ(second, now.steps(scale)) << "after " << previous.value;
    previous = now;
  };
  gen.seed(20261227);
  for (int i = 0; i < 2'000'000; ++i) {
    const int value = anyWeight(i);
    const Single share = withExponent(110, 129);  // below 1
    const Single weight = withExponent(110, 145);
    check(value, share, weight, withExponent(110, 145));
    check(value, 1.0_sg, weight, withExponent(110, 145));
    // The captain's own: points of a few hundred, scales below a few.
    check(value, share, Single::fromInt(anyValue(gen) % 800), withExponent(120, 131));
    // A scale that brings the sum within a few last bits of a half.
    const Single scale = (anyHalf() - Single::fromInt(value)) / share / weight;
    check(value, share, weight, nudged(scale));
    check(value, share, weight, scale);
  }
  for (const int value : {-32768, -1, 0, 32767}) {
    for (const double weight : {0.0, 700.0, -600.0, 16383.0, 16384.0, 1e30}) {
      check(value, 1.0_sg, Single::fromFloat(static_cast<float>(weight)), 0.5_sg);
      check(value, 0.5_sg, Single::fromFloat(static_cast<float>(weight)), 1.0_sg);
    }
  }
  // Products of weight and scale beyond the format's range, cut off at its largest value, and
  // below it, gone to 0, under shares that bring the three-way product back among the sums.
  for (const int value : {-1000, 0, 1000}) {
    for (const auto& [share, weight, scale] : {std::array<float, 3>{0x1p-120F, 0x1p110F, 0x1p20F},
                                               {0x1p-120F, -0x1.8p110F, 0x1p20F},
                                               {0x1p-100F, 0x1p100F, 0x1p10F},
                                               {1.0F, 0x1p-100F, 0x1p-40F},
                                               {0x1p60F, 0x1p-100F, 0x1p-40F},
                                               {0x1p100F, 0x1p-120F, 0x1p-10F}}) {
      check(value, Single::fromFloat(share), Single::fromFloat(weight), Single::fromFloat(scale));
    }
  }
}

// The error bound the quick sums rest on, met by the single-precision steps themselves with a
// margin of two: random operands of every size and sums aimed at a half, in both forms (one
// product or two). The double sum stands in for the exact one.
TEST_F(WeightedSum, StepsStayWithinHalfTheErrorBound) {
  const auto check = [](int value, Single steps, double product, int productSteps) {
    const double sum = value + product;
    ASSERT_LE(std::abs(steps.toDouble() - sum),
              0.5 * detail::sumErrorBound(product, sum, productSteps) + 0x1p-120)
        << value << " + " << product << " in " << productSteps << " products";
  };
  gen.seed(20261228);
  for (int i = 0; i < 1'000'000; ++i) {
    const int value = anyWeight(i);
    const Single v = Single::fromInt(value);
    const Single share = withExponent(110, 129);
    const Single nearHalf = nudged((anyHalf() - v) / share);
    for (const Single c : {nearHalf, withExponent(100, 160)}) {
      check(value, v + share * c, share.toDouble() * c.toDouble(), 1);
    }
    const Single weight = withExponent(110, 145);
    for (const Single scale : {withExponent(110, 145), nudged((anyHalf() - v) / share / weight)}) {
      check(value, v + share * (weight * scale),
            share.toDouble() * (weight.toDouble() * scale.toDouble()), 2);
    }
  }
}

// A share kept as a float gives back the real it was made from and that real's double: shares
// of every exponent from the smallest a float holds in full up to 1, and beyond up to the
// largest, either sign, their bits at random. Below that the float is toFloat's.
TEST_F(WeightedSum, UnitShareKeepsItsRealExactly) {
  const auto check = [](Single share) {
    const UnitShare kept(share);
    ASSERT_EQ(kept.real(), share) << share.toDouble();
    ASSERT_EQ(kept.exact(), share.toDouble()) << share.toDouble();
  };
  check(Single());
  check(1.0_sg);
  for (int i = 0; i < 100'000; ++i) check(withExponent(3, 128));
  for (int i = 0; i < 100'000; ++i) {
    const Single x = withExponent(3, 255);
    check(i % 2 == 0 ? x : -x);
  }
  for (const std::uint32_t bits : {0x03000000U, 0x03FFFFFFU, 0xFF7FFFFFU, 0xFFFFFFFFU}) {
    check(Single::fromBits(bits));
  }
  for (int i = 0; i < 10'000; ++i) {
    const Single tiny = withExponent(1, 2);
    ASSERT_EQ(UnitShare(tiny).exact(), double{tiny.toFloat()}) << tiny.toDouble();
  }
}

// A real given as its double reads back as itself: every exponent, either sign, the fraction's
// bits at random, and the double of the float that holds it.
TEST_F(WeightedSum, ExactRealKeepsItsRealExactly) {
  const auto check = [](Single x) {
    ASSERT_EQ(ExactReal(x).real(), x) << x.toDouble();
    ASSERT_EQ(ExactReal(x).exact(), x.toDouble()) << x.toDouble();
    ASSERT_EQ(ExactReal::ofExact(x.toDouble()).real(), x) << x.toDouble();
    // The route the weights by distance keep it by, where a float holds it.
    if (x.toDouble() != 0 && double{x.toFloat()} == x.toDouble()) {
      ASSERT_EQ(ExactReal::ofExact(double{x.toFloat()}).real(), x) << x.toDouble();
    }
  };
  check(Single());
  for (int i = 0; i < 200'000; ++i) check(withExponent(1, 255));
  for (const std::uint32_t bits : {0x01000000U, 0x01FFFFFFU, 0xFF7FFFFFU, 0xFFFFFFFFU}) {
    check(Single::fromBits(bits));
  }
}

// Growths of two draws against the steps they stand for. Draws as the battle's generator makes
// them (24 bits) and any float below 1, every divisor the speeds of play give and some larger.
class DrawnGrowthTest : public ::testing::Test {
 protected:
  std::mt19937_64 gen{20261230};
  std::uniform_int_distribution<int> drawSteps{0, (1 << 24) - 1};
  std::uniform_int_distribution<int> pace{1, 12};
  std::uniform_int_distribution<int> nudge{-40, 40};

  float anyDraw() {
    if (drawSteps(gen) % 4 == 0) {  // any float below 1, small ones among them
      const float below1 = std::uniform_real_distribution<float>(0.0F, 1.0F)(gen);
      return below1 * (drawSteps(gen) % 8 == 0 ? 0x1p-20F : 1.0F);
    }
    return static_cast<float>(drawSteps(gen)) * 0x1p-24F;
  }
  int anyDivisor() { return pace(gen) * 100; }
};

// The bound the products rest on: the steps' growth within 2^-22 of the exact one, the smallest
// and largest draws included.
TEST_F(DrawnGrowthTest, StepsLieCloseToTheExactGrowth) {
  const auto check = [](float a, float b, int divisor) {
    const double exact = 1 + (double{a} + double{b}) / divisor * 3;
    ASSERT_LE(std::abs(DrawnGrowth(a, b, divisor, 3.0_sg).steps().toDouble() - exact), 0x1p-22)
        << a << " " << b << " " << divisor;
  };
  for (int i = 0; i < 1'000'000; ++i) check(anyDraw(), anyDraw(), anyDivisor());
  for (int p = 1; p <= 12; ++p) {
    for (const float a : {0.0F, 1.0F - 0x1p-24F}) {
      for (const float b : {0.0F, 1.0F - 0x1p-24F}) check(a, b, p * 100);
    }
  }
}

// times against the single-precision product of the steps' growth: every 16-bit value with
// draws at random, with draws that bring the product within a few last bits of a half, and
// with operands beyond the bound, which go through the steps.
TEST_F(DrawnGrowthTest, TimesGivesTheRoundedSingleProduct) {
  const auto check = [](int whole, const DrawnGrowth& growth) {
    ASSERT_EQ(growth.times(static_cast<std::int16_t>(whole)),
              roundTo16(Single::fromInt(whole) * growth.steps()))
        << whole << " * " << growth.steps().toDouble();
  };
  for (int whole = std::numeric_limits<std::int16_t>::min();
       whole <= std::numeric_limits<std::int16_t>::max(); ++whole) {
    for (int i = 0; i < 8; ++i) {
      check(whole, DrawnGrowth(anyDraw(), anyDraw(), anyDivisor(), 3.0_sg));
    }
    if (whole == 0) continue;
    // Draws of equal halves whose growth takes the product to a half, then one nudged.
    const int divisor = anyDivisor();
    // Aimed at a growth the divisor lets two draws below 1 reach.
    const double half = std::floor(whole * (1 + 3.0 / divisor)) + 0.5;
    const auto a = static_cast<float>((half / whole - 1) * divisor / 6);
    if (!(a >= 0 && a < 1)) continue;
    for (int n = 0; n < 3; ++n) {
      const float b = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) +
                                           static_cast<std::uint32_t>(nudge(gen)));
      check(whole, DrawnGrowth(a, b, divisor, 3.0_sg));
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const int whole : {-32768, -1, 0, 1, 400, 32767}) {
    for (const DrawnGrowth& growth :
         {DrawnGrowth(-0.75F, 0.75F, 100, 3.0_sg), DrawnGrowth(0.75F, 0.75F, 0, 3.0_sg),
          DrawnGrowth(0.75F, 0.75F, 2, 3.0_sg), DrawnGrowth(0.75F, 0.75F, 100, 5.0_sg),
          DrawnGrowth(3.0F, 0.75F, 100, 3.0_sg), DrawnGrowth(nan, 0.75F, 100, 3.0_sg),
          DrawnGrowth(0.75F, 0.75F, 1 << 25, 3.0_sg)}) {
      check(whole, growth);
    }
  }
}

}  // namespace
}  // namespace zod::numeric
