/*
 * Checks that addShare and addScaledShare give exactly the 16-bit result of
 * numeric::addProductTo16 for the same operands. The fixture draws weights and factors from one
 * seeded generator, and each test feeds them to a local check that wraps the factors in ExactReal
 * for the captain's sum and passes them plain to the reference. Equality is exact, so the rounding
 * of halves and the behaviour at the field's ends must match too.
 */
#include "battle/captain/share_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

// The captain's sums against addProductTo16 itself: random operands of every size around the
// field's, sums brought within a few last bits of a half (where the quick sum cannot decide), and
// the field's ends.
class ShareSum : public ::testing::Test {
 protected:
  std::mt19937_64 gen{20261226};
  std::uniform_int_distribution<int> anyValue{std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max()};
  std::uniform_int_distribution<std::uint32_t> anyBits;
  std::uniform_int_distribution<int> nudge{-40, 40};

  Single withExponent(std::uint32_t low, std::uint32_t high) {
    const std::uint32_t exponent = std::uniform_int_distribution<std::uint32_t>(low, high)(gen);
    // The exponent fills the top byte and random bits the 24 below it, so 129 gives patterns from
    // 0x81000000 to 0x81FFFFFF.
    return Single::fromBits((anyBits(gen) & 0xFFFFFF) | exponent << 24);
  }
  // The remainder keeps its sign, so three weights in four lie between -2999 and 2999 and the
  // fourth spans the whole field.
  int anyWeight(int i) { return i % 4 == 0 ? anyValue(gen) : anyValue(gen) % 3000; }
  // A contribution that brings weight + share * contribution near a half.
  Single nearHalf(int weight, Single share) {
    const Single half = Single::fromInt(anyValue(gen) % 5000) + 0.5_sg;
    const Single c = (half - Single::fromInt(weight)) / share;
    // A negative nudge wraps as unsigned, so adding -1 lowers the bit pattern by one.
    return Single::fromBits(c.bits() + static_cast<std::uint32_t>(nudge(gen)));
  }
};

TEST_F(ShareSum, AddsAsAddProductTo16) {
  const auto check = [](int weight, Single share, Single contribution) {
    const auto w = static_cast<std::int16_t>(weight);
    ASSERT_EQ(addShare(w, ExactReal(share), ExactReal(contribution)),
              numeric::addProductTo16(w, share, contribution))
        << weight << " + " << share.toDouble() << " * " << contribution.toDouble();
  };
  for (int i = 0; i < 500'000; ++i) {
    const int weight = anyWeight(i);
    const Single share = withExponent(110, 129);
    check(weight, share, withExponent(100, 160));
    check(weight, withExponent(100, 160), withExponent(100, 160));
    check(weight, share, nearHalf(weight, share));
  }
  for (const int weight : {-32768, -32767, -1, 0, 1, 32766, 32767}) {
    for (const float product : {0.0F, 0.5F, -0.5F, 1.5F, -16383.5F, 16383.5F, 32767.5F, 1e30F}) {
      check(weight, Single::fromFloat(1.0F), Single::fromFloat(product));
      // Half the share with twice the contribution keeps the product but reaches it from other
      // operands.
      check(weight, Single::fromFloat(0.5F), Single::fromFloat(2 * product));
    }
  }
}

TEST_F(ShareSum, AddsAScaledWeightAsAddProductTo16) {
  const auto check = [](int weight, Single share, Single points, Single scale) {
    const auto w = static_cast<std::int16_t>(weight);
    ASSERT_EQ(addScaledShare(w, ExactReal(share), ExactReal(points), ExactReal(scale)),
              numeric::addProductTo16(w, share, points, scale))
        << weight << " + " << share.toDouble() << " * " << points.toDouble() << " * "
        << scale.toDouble();
  };
  for (int i = 0; i < 500'000; ++i) {
    const int weight = anyWeight(i);
    const Single share = withExponent(110, 129);
    const Single points = withExponent(110, 145);
    check(weight, share, points, withExponent(110, 145));
    check(weight, withExponent(110, 145), points, withExponent(110, 145));
    // The captain's own: points of a few hundred, scales below a few.
    const Single scale = withExponent(120, 131);
    check(weight, share, Single::fromInt(anyValue(gen) % 800), scale);
    // With points of 1 the product is share * scale, so the contribution solved by nearHalf can
    // serve as the scale.
    check(weight, share, 1.0_sg, nearHalf(weight, share));
  }
}

}  // namespace
}  // namespace zod::battle
