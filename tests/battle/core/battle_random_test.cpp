/*
 * Pins down the random source that battles draw from: a seed fixes the whole sequence, and values
 * lie from 0 up to but not including 1. Draws queued by a test are handed out first, which is how
 * the combat tests script their outcomes.
 */
#include "battle/core/battle_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace zod::battle {
namespace {

std::vector<float> draws(BattleRandom& random, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(random.draw());
  return out;
}

// Replays of recorded battles depend on these exact values: changing the generator breaks them.
TEST(BattleRandom, SequenceOfASeedIsFixed) {
  BattleRandom one(1);
  EXPECT_EQ(draws(one, 4),
            (std::vector<float>{0.568605959f, 0.75392884f, 0.889393926f, 0.490020454f}));
  BattleRandom zero(0);
  EXPECT_EQ(zero.draw(), 0.886853933f);
}

TEST(BattleRandom, SameSeedSameDrawsOtherSeedOtherDraws) {
  BattleRandom a(1234), b(1234), c(1235);
  const auto da = draws(a, 100);
  EXPECT_EQ(da, draws(b, 100));
  EXPECT_NE(da, draws(c, 100));
}

TEST(BattleRandom, DrawsLieInTheHalfOpenUnitRange) {
  BattleRandom random(99);
  float lo = 1, hi = 0;
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float r = random.draw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    sum += r;
  }
  // Of 100000 even draws about 100 should fall within 0.001 of each end; the fixed seed keeps the
  // result repeatable.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(BattleRandom, QueuedDrawsComeFirstThenTheGeneratorGoesOnFromItsStart) {
  BattleRandom plain(5);
  const float first = plain.draw();
  BattleRandom random(5);
  random.queueDraws({0.25f, 0.0f});
  EXPECT_EQ(random.draw(), 0.25f);
  EXPECT_EQ(random.draw(), 0.0f);
  // Queued draws do not advance the generator, yet drawCount includes them.
  EXPECT_EQ(random.draw(), first);
  EXPECT_EQ(random.drawCount(), 3u);
}

}  // namespace
}  // namespace zod::battle
