// Scores in the Microsoft Binary Format, both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/record/mbf.h"

namespace zod::record {
namespace {

// The format's definition, written out independently of the code under test.
double byDefinition(const MbfBytes& b) {
  // An exponent byte of 0 means zero whatever the sign and fraction bytes hold.
  if (b[3] == 0) return 0;
  // The fraction has 23 bits, the top seven in b[2] under the sign bit; 8388608 is 2^23.
  const double fraction = ((b[2] & 0x7F) << 16 | b[1] << 8 | b[0]) / 8388608.0;
  // The leading 1 is not stored. For 75 the bytes 00 00 16 87 give a fraction of 0.171875 and an
  // exponent of 135 - 129 = 6, so 1.171875 * 64 = 75.
  const double magnitude = (1 + fraction) * std::pow(2.0, b[3] - 129);
  return (b[2] & 0x80) != 0 ? -magnitude : magnitude;
}

struct KnownCase {
  float value;
  MbfBytes bytes;
};

class KnownScores : public ::testing::TestWithParam<KnownCase> {};

// Each direction is held against fixed bytes, since a round trip alone would miss an error that
// both share.
TEST_P(KnownScores, EncodeAndDecodeToTheBytesOfTheFile) {
  EXPECT_EQ(toMbf(GetParam().value), GetParam().bytes);
  EXPECT_EQ(fromMbf(GetParam().bytes), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Scores, KnownScores,
                         ::testing::Values(KnownCase{1, {0x00, 0x00, 0x00, 0x81}},
                                           KnownCase{3, {0x00, 0x00, 0x40, 0x82}},
                                           KnownCase{75, {0x00, 0x00, 0x16, 0x87}},
                                           KnownCase{-5, {0x00, 0x00, 0xA0, 0x83}},
                                           KnownCase{0, {0, 0, 0, 0}},
                                           KnownCase{-1, {0x00, 0x00, 0x80, 0x81}},
                                           KnownCase{0.5f, {0x00, 0x00, 0x00, 0x80}},
                                           KnownCase{32767, {0x00, 0xFE, 0x7F, 0x8F}},
                                           KnownCase{-32768, {0x00, 0x00, 0x80, 0x90}},
                                           KnownCase{65535, {0x00, 0xFF, 0x7F, 0x90}}));

TEST(Mbf, EveryIntegerOfTheSixteenBitRangeRoundTripsAndMeetsTheDefinition) {
  for (int v = -32768; v <= 32767; ++v) {
    const MbfBytes bytes = toMbf(static_cast<float>(v));
    // Exact equality is right here: these integers need at most 16 significant bits and the format
    // has 24.
    ASSERT_EQ(byDefinition(bytes), v) << v;
    ASSERT_EQ(fromMbf(bytes), v) << v;
    // Zero is the only value with exponent 0, and only its sign bit pattern is all zero.
    ASSERT_EQ(bytes[3] == 0, v == 0) << v;
  }
}

TEST(Mbf, AnyExponentWithAnyFractionDecodesByTheDefinition) {
  for (int e = 0; e <= 255; ++e) {
    // No fraction, every bit set, and a mixed pattern; the last two are negative. The loop
    // replaces the exponent byte in its own copy.
    for (MbfBytes b :
         {MbfBytes{0, 0, 0, 0}, MbfBytes{0xFF, 0xFF, 0xFF, 0}, MbfBytes{0x12, 0x34, 0xD6, 0}}) {
      b[3] = static_cast<std::uint8_t>(e);
      // With exponent 1 the lowest fraction bit is worth 2^-151, less than the smallest float,
      // 2^-149, so a result narrowed to float would fail here.
      ASSERT_EQ(fromMbf(b), byDefinition(b)) << e;
    }
  }
}

TEST(Mbf, ValuesOutsideTheFormatAreClampedNotWrapped) {
  // A single reaches 2^128, the format only just short of 2^127.
  const float huge = std::numeric_limits<float>::max();
  // Exponent 0xFF with a full fraction is (2 - 2^-23) * 2^126, the largest value there is.
  EXPECT_EQ(toMbf(huge), (MbfBytes{0xFF, 0xFF, 0x7F, 0xFF}));
  EXPECT_EQ(toMbf(-huge), (MbfBytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(toMbf(std::numeric_limits<float>::infinity()), (MbfBytes{0xFF, 0xFF, 0x7F, 0xFF}));
  // Below 2^-128 there is nothing but 0.
  EXPECT_EQ(toMbf(std::ldexp(1.0f, -129)), (MbfBytes{0, 0, 0, 0}));
  // The smallest value kept: -128 + 129 = 1. As a float it is subnormal, with no implied leading
  // 1, so its exponent field cannot simply be carried over.
  EXPECT_EQ(toMbf(std::ldexp(1.0f, -128)), (MbfBytes{0, 0, 0, 0x01}));
  EXPECT_EQ(toMbf(std::numeric_limits<float>::quiet_NaN()), (MbfBytes{0, 0, 0, 0}));
  // The sign of a negative zero is dropped, leaving zero one form in the file.
  EXPECT_EQ(toMbf(-0.0f), (MbfBytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace zod::record
