#include "battle/captain/geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace zod::battle {
namespace {

struct DistanceCase {
  int x1, y1, x2, y2;
  float distance;
};

class Distance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Distance, IsClampedPerAxis) {
  const auto& c = GetParam();
  EXPECT_NEAR(distanceBetween(c.x1, c.y1, c.x2, c.y2).toDouble(), c.distance, 0.005f)
      << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Points, Distance,
    ::testing::Values(DistanceCase{0, 0, 3, 4, 5.0f}, DistanceCase{0, 0, 0, 4, 122.54f},
                      DistanceCase{5, 5, 5, 5, 173.21f},  // identical points are far apart
                      DistanceCase{0, 0, 200, 1, 122.48f}, DistanceCase{0, 0, 122, 0, 172.87f},
                      DistanceCase{0, 0, 1, 1, 1.414f},       // the nearest possible
                      DistanceCase{0, 0, 122, 1, 122.00f},    // 14884 + 1
                      DistanceCase{0, 0, 123, 123, 173.21f},  // both clamped: 30000
                      DistanceCase{100, 100, 200, 100, 158.11f},
                      DistanceCase{-32768, 0, 32767, 1, 122.48f}));  // wide, no overflow

TEST(Distance, ExactValues) {
  EXPECT_EQ(distanceBetween(0, 0, 3, 4).toDouble(), 5.0);
  EXPECT_EQ(distanceBetween(9, 9, 9, 9), numeric::sqrt(numeric::Single::fromInt(30000)));
}

// The distance worked out while compiling against the rule itself: each difference squared, a
// square below 1 or above 15000 counted as 15000, and the interpreter's root of the sum. Every
// pair of differences up to where both squares are clamped, and some far beyond.
TEST(Distance, EveryPairOfDifferencesGivesTheRootOfTheClampedSquares) {
  const auto clampedSquare = [](int d) {
    const long long square = static_cast<long long>(d) * d;
    return square < 1 || square > 15000 ? 15000 : static_cast<int>(square);
  };
  std::vector<int> differences;
  for (int d = -130; d <= 130; ++d) differences.push_back(d);
  for (const int d : {499, 500, 501, 4000, 32767, 65535}) {
    differences.push_back(d);
    differences.push_back(-d);
  }
  for (const int dx : differences) {
    for (const int dy : differences) {
      const numeric::Single root =
          numeric::sqrt(numeric::Single::fromInt(clampedSquare(dx) + clampedSquare(dy)));
      ASSERT_EQ(distanceBetween(dx, dy, 0, 0), root) << dx << ", " << dy;
      ASSERT_EQ(distanceBetween(0, 0, dx, dy), root) << dx << ", " << dy;
    }
  }
}

struct BearingCase {
  int x1, y1, x2, y2;
  float distance, angle;
  int heading, next;
  float fraction;
};

class BearingOf : public ::testing::TestWithParam<BearingCase> {};

TEST_P(BearingOf, GivesSectorAndSplit) {
  const auto& c = GetParam();
  const Bearing b = bearingTo(c.x1, c.y1, c.x2, c.y2);
  EXPECT_NEAR(b.distance.toDouble(), c.distance, 0.005f);
  EXPECT_NEAR(b.angle.toDouble(), c.angle, 0.00001f);
  EXPECT_EQ(b.heading, c.heading);
  EXPECT_EQ(b.nextHeading, c.next);
  EXPECT_NEAR(b.fraction.toDouble(), c.fraction, 0.00001f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, BearingOf,
    ::testing::Values(
        BearingCase{100, 100, 200, 100, 158.11f, -0.00104f, 6, 1, 0.99896f},  // due east
        BearingCase{100, 100, 100, 0, 158.11f, 1.56976f, 2, 3, 0.56976f},     // due north
        BearingCase{100, 100, 0, 100, 158.11f, 3.14056f, 4, 5, 0.14056f},     // due west
        BearingCase{100, 100, 100, 200, 158.11f, 4.70928f, 5, 6, 0.70928f},   // due south
        BearingCase{100, 100, 150, 50, 70.71f, 0.78436f, 1, 2, 0.78436f},
        BearingCase{100, 100, 103, 104, 5.00f, 5.35279f, 6, 1, 0.35279f},
        BearingCase{100, 100, 700, 100, 500.0f, -0.00104f, 6, 1, 0.99896f},  // far: exactly 500
        BearingCase{100, 100, 100, 100, 173.21f, 1.56976f, 2, 3, 0.56976f},  // the same point
        // Just south of due east: above 2 pi, the angle falls in heading 1's remainder sector.
        BearingCase{0, 0, 1000, 1, 500.0f, 6.27908f, 1, 2, 0.27908f}));

// The angle and its split as the rule computes them, step by step, against bearingTo and the
// weighing's shares for every pair of differences across the whole map and some beyond.
TEST(BearingOf, EveryDifferenceGivesTheRulesAngleAndSplit) {
  using numeric::Single;
  using namespace numeric::literals;
  std::vector<int> differences;
  for (int d = -1023; d <= 1023; ++d) differences.push_back(d);
  for (const int d : {1024, 1025, 1100, 4000, 32767}) {
    differences.push_back(d);
    differences.push_back(-d);
  }
  for (const int dx : differences) {
    for (const int dy : differences) {
      const Single t = numeric::atan(Single::fromInt(dx) / (Single::fromInt(dy) + 0.0001_sg));
      const Single angle = (dy >= 0 ? 1.0_sg : 3.0_sg) * 1.56976_sg + t;
      const Single fraction = angle - Single::fromInt(angle.floorInt());
      const Bearing b = bearingTo(dx, dy, 0, 0);
      ASSERT_EQ(b.angle, angle) << dx << ", " << dy;
      ASSERT_EQ(b.fraction, fraction) << dx << ", " << dy;
      ASSERT_EQ(b.restFraction, 1.0_sg - fraction) << dx << ", " << dy;
      const BearingShares shares = bearingSharesTo(dx, dy, 0, 0);
      ASSERT_EQ(shares.heading, b.heading) << dx << ", " << dy;
      ASSERT_EQ(Single::fromFloat(shares.fraction), fraction) << dx << ", " << dy;
      ASSERT_EQ(Single::fromFloat(shares.restFraction), b.restFraction) << dx << ", " << dy;
    }
  }
}

// The tangent's quotient against the division it stands for, for every pair of differences the
// quick way serves and a few beyond.
TEST(BearingSlope, EveryPairOfDifferencesGivesTheDivisionsQuotient) {
  using numeric::Single;
  using namespace numeric::literals;
  for (int along = -1023; along <= 1023; ++along) {
    const Single divisor = Single::fromInt(along) + 0.0001_sg;
    for (int across = -1023; across <= 1023; ++across) {
      ASSERT_EQ(bearingSlope(across, along), Single::fromInt(across) / divisor)
          << across << ", " << along;
    }
  }
  for (const int wide : {1024, -1024, 32767, -32768}) {
    for (const int d : {0, 1, -7, 1023, wide}) {
      ASSERT_EQ(bearingSlope(wide, d), Single::fromInt(wide) / (Single::fromInt(d) + 0.0001_sg));
      ASSERT_EQ(bearingSlope(d, wide), Single::fromInt(d) / (Single::fromInt(wide) + 0.0001_sg));
    }
  }
}

TEST(BearingOf, FarInEitherAxisIsExactly500) {
  EXPECT_EQ(bearingTo(0, 0, 10, 501).distance.toDouble(), 500.0);
  EXPECT_EQ(bearingTo(0, 501, 10, 0).distance.toDouble(), 500.0);
  EXPECT_NEAR(bearingTo(0, 0, 500, 500).distance.toDouble(), 173.21f, 0.005f);
}

TEST(HeadingDifference, CountsStepsCounterClockwise) {
  struct Case {
    int h, shipHeading, steps;
  };
  for (const Case& c : {Case{5, 2, 3}, Case{2, 1, 5}, Case{6, 6, 0}, Case{1, 6, 5}, Case{6, 1, 1},
                        Case{3, 4, 1}, Case{4, 1, 3}}) {
    EXPECT_EQ(headingDifference(c.h, c.shipHeading), c.steps) << c.h << " " << c.shipHeading;
  }
}

}  // namespace
}  // namespace zod::battle
