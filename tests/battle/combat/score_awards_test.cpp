/*
 * Checks how the loss of a ship turns into score. A loss event and the lost ship's number give
 * base points from that side's strength, the settings scale points up, and an award adds the
 * scaled points to one side's score. The ship number alone decides the side: up to 10 is Athens,
 * from 11 Sparta. Scaled points and running scores both stop at 32767 and do not wrap.
 */
#include "battle/combat/score_awards.h"

#include <gtest/gtest.h>

namespace zod::battle {
namespace {

// The braces zero the rest of the record, so both scores start at 0 and only the two settings
// affect the scaling.
record::BattleRecord settings(int speedOfPlay, int difficulty) {
  record::BattleRecord r{};
  r.speedOfPlay = static_cast<std::int16_t>(speedOfPlay);
  r.difficulty = static_cast<std::int16_t>(difficulty);
  return r;
}

struct ScaleCase {
  int points, speedOfPlay, difficulty, scaled;
};

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

// Each setting n multiplies by 1 + 0.05n, so 35 points at speed of play 3 and difficulty 1 give 35
// x 1.15 x 1.05 = 42.2625.
TEST_P(Scaling, IsRoundedOnceAtTheEnd) {
  const auto& c = GetParam();
  EXPECT_EQ(scaledPoints(settings(c.speedOfPlay, c.difficulty), c.points), c.scaled);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Scaling,
    ::testing::Values(ScaleCase{100, 3, 5, 144},  // 143.75
                      ScaleCase{40, 1, 1, 44},    // 44.1
                      ScaleCase{100, 5, 5, 156},  // 156.25
                      ScaleCase{35, 3, 1, 42},    // 42.2625
                      // Rounding each factor's product on the way would give 2 x 1 = 2 here.
                      ScaleCase{2, 5, 5, 3},  // 3.125
                      ScaleCase{0, 5, 5, 0}, ScaleCase{-10, 1, 1, -11},
                      ScaleCase{30000, 5, 5, 32767}));  // saturates

TEST(AwardPoints, ToShipSideCreditsTheReferenceShipsSide) {
  auto r = settings(3, 5);
  awardPoints(r, 100, AwardMode::ToShipSide, 12);  // a Spartan rammer sinks an Athenian ship
  EXPECT_EQ(r.sideScore[record::kSparta], 144);
  EXPECT_EQ(r.sideScore[record::kAthens], 0);
  // Ship 10 is the last number on Athens' side, so the award moves to the other score.
  awardPoints(r, 100, AwardMode::ToShipSide, 10);
  EXPECT_EQ(r.sideScore[record::kAthens], 144);
}

TEST(AwardPoints, ToOpposingSideCreditsTheOtherSide) {
  auto r = settings(1, 1);
  awardPoints(r, 40, AwardMode::ToOpposingSide, 3);
  EXPECT_EQ(r.sideScore[record::kSparta], 44);
  awardPoints(r, 40, AwardMode::ToOpposingSide, 11);
  awardPoints(r, 40, AwardMode::ToOpposingSide, 20);
  // Awards add up: two of 40 x 1.05 x 1.05, each rounded to 44, make 88.
  EXPECT_EQ(r.sideScore[record::kAthens], 88);
  EXPECT_EQ(r.sideScore[record::kSparta], 44);
}

TEST(AwardPoints, ScoreSaturates) {
  auto r = settings(5, 5);
  r.sideScore[record::kAthens] = 32000;
  // 1000 points scale to about 1563, which would take 32000 past the limit of 32767.
  awardPoints(r, 1000, AwardMode::ToShipSide, 1);
  EXPECT_EQ(r.sideScore[record::kAthens], 32767);
}

TEST(BasePoints, FollowTheStrengthOfTheLostShipsSide) {
  record::BattleRecord r{};
  r.sideAttribute[record::kAthens][record::Attribute::Strength] = 100;
  // 45 makes both the 35% and the half fractional, so the rounding shows.
  r.sideAttribute[record::kSparta][record::Attribute::Strength] = 45;
  struct Case {
    LossEvent event;
    int ship, base;
  };
  for (const Case& c :
       {Case{LossEvent::CapturedByBoarding, 12, 45}, Case{LossEvent::SunkByRam, 2, 100},
        Case{LossEvent::SankTakingWater, 11, 45}, Case{LossEvent::LeftMap, 1, 35},  // 35% of 100
        Case{LossEvent::LeftMap, 19, 16},                                           // 15.75
        Case{LossEvent::RanAground, 3, 100},  // half, doubled for Athens
        Case{LossEvent::RanAground, 13, 23},  // 22.5, halves away from zero
        Case{LossEvent::Surrendered, 4, 150}}) {
    EXPECT_EQ(basePointsForLoss(r, c.event, c.ship), c.base)
        << "event " << static_cast<int>(c.event) << " ship " << c.ship;
  }
}

}  // namespace
}  // namespace zod::battle
