// Movement at its limits: the endurance at which a ship is held to slow, and the unit-step
// count, fixed before the first step even when a rake lowers the speed during the move.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/orders/movement.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

// Athens' ship 1 at (300, 300) heading east at speed of play 1 (one movement step a turn); a
// resting Spartan ship far off.
record::BattleRecord eastbound(int speed) {
  record::BattleRecord rec = fixtures::makeRecord({1, {{300, 300}}}, {4, {{800, 500}}});
  fixtures::setSpeedOfPlay(rec, 1);
  rec.ships[1].speed = static_cast<std::int16_t>(speed);
  rec.ships[11].speed = record::kSpeedRest;
  return rec;
}

struct EnduranceCase {
  const char* name;
  int speed, endurance;
  int enduranceAfter, speedAfter, distance;
};

void PrintTo(const EnduranceCase& c, std::ostream* os) {
  *os << c.name;
}

class EnduranceLimit : public ::testing::TestWithParam<EnduranceCase> {};

// Charged first, then held to slow when below 3: a ship left with exactly 3 keeps its speed.
TEST_P(EnduranceLimit, BelowThreeHoldsAFastShipToSlowBeforeItMoves) {
  const EnduranceCase& c = GetParam();
  record::BattleRecord rec = eastbound(c.speed);
  rec.ships[1].endurance = static_cast<std::int16_t>(c.endurance);
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).endurance, c.enduranceAfter);
  EXPECT_EQ(rig.ship(1).speed, c.speedAfter);
  EXPECT_EQ(rig.ship(1).posX - 300, c.distance);
}

// At speed of play 1 ram costs 25 a movement step, moderate 15; slow gives back 15.
INSTANTIATE_TEST_SUITE_P(Cases, EnduranceLimit,
                         ::testing::Values(EnduranceCase{"RamLeftWithTwo", 3, 27, 2, 1, 6},
                                           EnduranceCase{"RamLeftWithThree", 3, 28, 3, 3, 18},
                                           EnduranceCase{"RamLeftWithFour", 3, 29, 4, 3, 18},
                                           EnduranceCase{"ModerateLeftWithTwo", 2, 17, 2, 1, 6},
                                           EnduranceCase{"ModerateLeftWithThree", 2, 18, 3, 2, 12},
                                           // Slow is never held back, however tired.
                                           EnduranceCase{"SlowAtMinusTwenty", 1, -35, -20, 1, 6}),
                         [](const auto& p) { return std::string(p.param.name); });

struct RakeDuringMoveCase {
  const char* name;
  int speed;
  int speedAfter, distance;
};

void PrintTo(const RakeDuringMoveCase& c, std::ostream* os) {
  *os << c.name;
}

class StepCount : public ::testing::TestWithParam<RakeDuringMoveCase> {};

// Sparta's ship 11 lies beside ship 1's course, heading west with its centre at (320, 306) and
// its bow at (313, 306). Ship 1's lead point runs along y = 300, 7 ahead of its position: in the
// fifth unit step, at (315, 300), d1 + d2 = 7.81 + 6.32 is within the rake reach (15) but never
// within the ship (13), so ship 1 rakes, drops a speed and rows on past it.
TEST_P(StepCount, FixedBeforeTheFirstUnitStep) {
  const RakeDuringMoveCase& c = GetParam();
  record::BattleRecord rec = eastbound(c.speed);
  record::ShipState& raked = rec.ships[11];
  raked.posX = 320;
  raked.posY = 306;
  raked.bowX = 313;
  raked.bowY = 306;
  raked.heading = 4;
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(11).rakedBy, 1);
  EXPECT_EQ(rig.ship(1).speed, c.speedAfter);
  EXPECT_EQ(rig.ship(1).posX - 300, c.distance);
  EXPECT_EQ(rig.ship(1).posY, 300);
  EXPECT_EQ(rig.ship(1).strength, 100);  // no ram
}

INSTANTIATE_TEST_SUITE_P(Cases, StepCount,
                         ::testing::Values(RakeDuringMoveCase{"Ram", 3, 2, 18},  // 9 steps
                                           RakeDuringMoveCase{"Moderate", 2, 1, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

// Only a record that was never checked holds a speed off the ladder; its ship still makes
// 3 x |speed| unit steps, more than one move at ramming speed.
TEST(StepCount, OffTheLadderStillThreeTimesTheSpeed) {
  for (const int speed : {5, -4}) {
    record::BattleRecord rec = eastbound(speed);
    rec.ships[1].endurance = 30000;
    BattleRig rig(rec);
    moveShipsOneStep(rig.battle);
    EXPECT_EQ(rig.ship(1).posX - 300, 2 * 3 * speed) << speed;
    EXPECT_EQ(rig.ship(1).posY, 300) << speed;
  }
}

}  // namespace
}  // namespace zod::battle
