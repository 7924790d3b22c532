/*
 * Checks the battle's small number helpers: the larger and smaller of two values, the tests for
 * points off the map or off the screen, and the random loss. The point tests fill in only the map
 * size or the view's origin of a zeroed record and expect minus the number of axes that are out of
 * bounds. The loss cases hand a fixed draw to randomLossWithDraw, and a last test ties that to
 * randomLoss and its generator.
 */
#include "battle/core/numeric_functions.h"

#include <gtest/gtest.h>

namespace zod::battle {
namespace {

TEST(MaxMinOf, PickTheLargerAndTheSmaller) {
  EXPECT_EQ(maxOf(0, 140), 140);
  EXPECT_EQ(maxOf(0, -160), 0);
  EXPECT_EQ(maxOf(-3, -3), -3);
  EXPECT_EQ(minOf(95, 101), 95);
  EXPECT_EQ(minOf(120, 101), 101);
  EXPECT_EQ(minOf(0, -320), -320);  // a map narrower than the window gives a negative origin
}

// Shared by both point suites: the value is 0 when the point is inside, -1 when one axis is out
// and -2 when both are.
struct PointCase {
  int x, y, value;
};

class OffMap : public ::testing::TestWithParam<PointCase> {};

// Both ends belong to the map: on a width of 640, x 1 and 640 are inside while 0 and 641 are out.
TEST_P(OffMap, CountsTheBrokenLimits) {
  record::BattleRecord r{};
  r.mapWidth = 640;
  r.mapHeight = 400;
  EXPECT_EQ(isOffMap(r, GetParam().x, GetParam().y), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Points, OffMap,
                         ::testing::Values(PointCase{1, 1, 0}, PointCase{640, 400, 0},
                                           PointCase{0, 200, -1}, PointCase{641, 200, -1},
                                           PointCase{300, 0, -1}, PointCase{300, 401, -1},
                                           PointCase{0, 0, -2}, PointCase{700, 500, -2},
                                           PointCase{-32768, 32767, -2}));

class OffScreen : public ::testing::TestWithParam<PointCase> {};

// With the view at 100, -20, the cases allow 5 to 305 pixels right of the origin (x 105..405) and
// 5 to 185 below it (y -15..165).
TEST_P(OffScreen, CountsTheBrokenMargins) {
  record::BattleRecord r{};
  r.viewX = 100;
  r.viewY = -20;
  EXPECT_EQ(isOffScreen(r, GetParam().x, GetParam().y), GetParam().value);
  EXPECT_EQ(isOnScreen(r, GetParam().x, GetParam().y), GetParam().value == 0);
}

INSTANTIATE_TEST_SUITE_P(Points, OffScreen,
                         ::testing::Values(PointCase{105, -15, 0}, PointCase{405, 165, 0},
                                           PointCase{104, 0, -1}, PointCase{406, 0, -1},
                                           PointCase{200, -16, -1}, PointCase{200, 166, -1},
                                           PointCase{0, 500, -2},
                                           // Far points do not wrap round in 16 bits.
                                           PointCase{-32768, -32768, -2}));

TEST(OffScreen, DifferenceIsWidenedNotWrapped) {
  record::BattleRecord r{};
  r.viewX = -32768;
  r.viewY = 0;
  // The y of 100 is within its margins, so x alone makes the -1.
  EXPECT_EQ(isOffScreen(r, 32767, 100), -1);  // 65535 to the right of the view
  EXPECT_FALSE(isOnScreen(r, 32767, 100));
}

TEST(OnScreen, IsNoMarginBrokenForEveryViewAndPointAtTheEdges) {
  for (const int view : {-32768, -300, 0, 100, 32767}) {
    record::BattleRecord r{};
    r.viewX = static_cast<std::int16_t>(view);
    r.viewY = static_cast<std::int16_t>(-view);
    // Strides of 97 cover the far points quickly; from -354 to 400 every distance is tried, which
    // takes in all the margins.
    for (int d = -70000; d <= 70000; d += d > -400 && d < 400 ? 1 : 97) {
      // The pairs 4 and 5, 185 and 186, 305 and 306 lie on either side of a margin; 100 is inside
      // on both axes.
      for (const int other : {4, 5, 100, 185, 186, 305, 306}) {
        ASSERT_EQ(isOnScreen(r, view + d, -view + other),
                  isOffScreen(r, view + d, -view + other) == 0)
            << view << " " << d << " " << other;
        ASSERT_EQ(isOnScreen(r, view + other, -view + d),
                  isOffScreen(r, view + other, -view + d) == 0)
            << view << " " << d << " " << other;
      }
    }
  }
}

struct LossCase {
  int v, d;
  float r;
  int result;
};

class RandomLoss : public ::testing::TestWithParam<LossCase> {};

// The loss is a tenth of the value plus the draw's share of another tenth, rounded down. For 100
// with a draw of 0.5 that is 15, leaving 85. Rounding down takes a negative loss away from zero:
// -7 loses -1 and becomes -6.
TEST_P(RandomLoss, LosesTenToTwentyPercentRoundedDownInTheLoss) {
  const auto& c = GetParam();
  EXPECT_EQ(randomLossWithDraw(c.v, c.d, c.r), c.result) << c.v << " r=" << c.r;
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomLoss,
    ::testing::Values(LossCase{100, 10, 0.0f, 90}, LossCase{100, 10, 0.5f, 85},
                      LossCase{100, 10, 0.9999999f, 81},  // floor(19.99...) is 19
                      LossCase{7, 10, 0.0f, 7},           // floor(0.7): nothing lost
                      LossCase{9, 10, 0.2f, 8},           // floor(1.08)
                      LossCase{0, 10, 0.5f, 0},
                      // In single precision 0.05 + 0.1 lies a hair above 0.15: floor(-15.0000006).
                      LossCase{-100, 10, 0.5f, -84},
                      LossCase{-7, 10, 0.0f, -6},  // floor(-0.7) is -1
                      LossCase{32767, 10, 0.0f, 29491}, LossCase{100, 0, 0.5f, 100}));

TEST(RandomLoss, TakesExactlyOneDraw) {
  BattleRandom random(7);
  // A queued draw makes the result known beforehand, and queuedLeft shows that it was the one
  // used.
  random.queueDraws({0.5f});
  EXPECT_EQ(randomLoss(100, 10, random), 85);
  EXPECT_EQ(random.drawCount(), 1u);
  EXPECT_EQ(random.queuedLeft(), 0u);
  // Callers depend on the fixed count: a draw left out here would shift every later random number
  // of the battle.
  randomLoss(0, 10, random);  // the draw is made even when it cannot matter
  EXPECT_EQ(random.drawCount(), 2u);
}

}  // namespace
}  // namespace zod::battle
