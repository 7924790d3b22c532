// What the reference table does not show: the type's edges and its conversions from and to the
// game's IEEE values.
#include "common/numeric/single.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "setup/deployment.h"

namespace zod::numeric {
namespace {

using namespace literals;

// The strategic map's case, worked out while compiling: float32 rounds 400 / 180 up and puts
// y = 180 on row 80; the interpreter rounds it down and gets 81.
static_assert((Single::fromInt(180) / (Single::fromInt(400) / Single::fromInt(180))).floorInt() ==
              81);
static_assert(0.0001_sg == Single::fromBits(0x7351B717));
static_assert(-0.5_sg < 0.0_sg && 0.0_sg < 1E-3_sg && 2.5E2_sg == Single::fromInt(250));

TEST(Single, EverySixteenBitIntegerComesBackWhole) {
  for (int v = -32768; v <= 32767; ++v) {
    const Single s = Single::fromInt(v);
    ASSERT_EQ(s.toInt(), v);
    ASSERT_EQ(s.floorInt(), v);
    ASSERT_EQ(s.truncInt(), v);
    ASSERT_EQ(s.toDouble(), v);
    ASSERT_EQ(s.isZero(), v == 0);
  }
}

TEST(Single, RandomDrawsAndOtherFloatsComeOverExactly) {
  for (const float v : {0x1p-24f, 0.5f, 1.0f - 0x1p-24f, 0.1f, -3.75f, 1e30f, 0x1p-126f}) {
    EXPECT_EQ(Single::fromFloat(v).toFloat(), v) << v;
  }
  EXPECT_EQ(Single::fromFloat(0x1p-149f), Single()) << "below the format's range";
  EXPECT_EQ(Single::fromFloat(std::nanf("")), Single());
  EXPECT_EQ(Single::fromFloat(std::numeric_limits<float>::infinity()).bits(), 0xFF7FFFFFu);
  EXPECT_EQ(Single::fromFloat(-std::numeric_limits<float>::max()).bits(), 0xFFFFFFFFu);
}

TEST(Single, OverflowAndDivisionByZeroGiveTheLargestValueOfTheSign) {
  const Single big = Single::fromBits(0xFE000000);
  EXPECT_EQ((big * big).bits(), 0xFF7FFFFFu);
  EXPECT_EQ((-big * big).bits(), 0xFFFFFFFFu);
  EXPECT_EQ((Single::fromInt(3) / Single()).bits(), 0xFF7FFFFFu);
  EXPECT_EQ((Single::fromInt(-3) / Single()).bits(), 0xFFFFFFFFu);
  EXPECT_EQ(Single::fromBits(0x02000000) * Single::fromBits(0x02000000), Single()) << "underflow";
}

TEST(Single, ZeroHasOneFormWhateverItsOtherBits) {
  EXPECT_EQ(Single::fromBits(0x00ABCDEF), Single());
  EXPECT_EQ(-Single(), Single());
  EXPECT_EQ(Single::fromInt(5) - Single::fromInt(5), Single());
  EXPECT_FALSE(Single() < -Single());
}

TEST(Single, ConversionsToIntegerNearestFloorAndTruncate) {
  struct Case {
    Single value;
    int nearest, floor, trunc;
  };
  for (const Case& c :
       {Case{2.5_sg, 3, 2, 2}, Case{-2.5_sg, -3, -3, -2}, Case{0.4999999_sg, 0, 0, 0},
        Case{-0.1_sg, 0, -1, 0}, Case{-81.0_sg, -81, -81, -81},
        Case{Single::fromBits(0xFE000000), std::numeric_limits<int>::max(),
             std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(c.value.toInt(), c.nearest) << c.value.toDouble();
    EXPECT_EQ(c.value.floorInt(), c.floor) << c.value.toDouble();
    EXPECT_EQ(c.value.truncInt(), c.trunc) << c.value.toDouble();
  }
}

TEST(Single, ReadsOnlyWhatTheInterpreterReadsAsASingle) {
  EXPECT_FALSE(Single::read("3.1415926").has_value()) << "eight digits make a double";
  EXPECT_TRUE(Single::read("1.0000000").has_value()) << "trailing zeros do not count";
  EXPECT_FALSE(Single::read("1D3").has_value());
  EXPECT_FALSE(Single::read("1.2.3").has_value());
  EXPECT_EQ(Single::read("-1.5"), -1.5_sg);
}

// The set-up program's heading angles, (60 h - 60) * 3.141593 / 180, go into the record as IEEE
// singles; they must come back as the interpreter's values, which the probes' sines start from.
TEST(Single, HeadingAnglesInTheRecordAreTheInterpretersValues) {
  record::BattleRecord rec;
  setup::loadFixedTables(rec);
  // MKS$ of each angle as the reference interpreter computes it.
  constexpr std::uint32_t kAngle[] = {0,          0,          0x81060A92, 0x82060A92,
                                      0x82490FDC, 0x83060A92, 0x83278D37};
  for (int h = 1; h <= 6; ++h) {
    EXPECT_EQ(Single::fromFloat(rec.headingAngle[static_cast<std::size_t>(h)]).bits(), kAngle[h])
        << h;
  }
}

// The library's combined call must give what its two separate ones give, or the ships' probes
// would move.
TEST(Single, SineAndCosineTogetherAreTheSeparateOnes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> fraction(0, 0xFFFFFF);  // with the sign bit
  std::uniform_int_distribution<std::uint32_t> exponent(0x70, 0x90);
  for (int n = 0; n < 100000; ++n) {
    const Single x = Single::fromBits(exponent(random) << 24 | fraction(random));
    const SineCosine sc = sinCos(x);
    ASSERT_EQ(sc.sin, sin(x)) << std::hex << x.bits();
    ASSERT_EQ(sc.cos, cos(x)) << std::hex << x.bits();
  }
}

}  // namespace
}  // namespace zod::numeric
