// Movement at its limits: the endurance at which a ship is held to slow, and the unit-step
// count, fixed before the first step even when a rake lowers the speed during the move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "battle/orders/movement.h"
#include "battle/orders/probes.h"
#include "common/numeric/rounding.h"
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
    ASSERT_EQ(rig.rec.speedOfPlay, 1);  // so that the phase is one movement step
    runMovementPhase(rig.battle);
    EXPECT_EQ(rig.ship(1).posX - 300, 2 * 3 * speed) << speed;
    EXPECT_EQ(rig.ship(1).posY, 300) << speed;
  }
}

struct EdgeCase {
  const char* name;
  int viewX, viewY, posX, posY, heading, speed;
  int shipSize = 0;  // 0: the fixture's
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class SixteenBitEdge : public ::testing::TestWithParam<EdgeCase> {};

// Each unit step stores the ship's map point, view plus step, saturated to 16 bits, and takes the
// next step from that stored point: a move that runs into the edge of the 16-bit range ends
// exactly where stepping one stored point at a time leaves it. The bow of a ship smaller than its
// probe distance lies behind it, where the point the steps went on from shows.
TEST_P(SixteenBitEdge, EachStepStartsFromThePointAsStored) {
  const EdgeCase& c = GetParam();
  record::BattleRecord rec = eastbound(c.speed);
  rec.ships[1].endurance = 30000;
  rec.ships[1].heading = static_cast<std::int16_t>(c.heading);
  BattleRig rig(rec);
  rig.rec.viewX = static_cast<std::int16_t>(c.viewX);
  rig.rec.viewY = static_cast<std::int16_t>(c.viewY);
  rig.ship(1).posX = static_cast<std::int16_t>(c.posX);
  rig.ship(1).posY = static_cast<std::int16_t>(c.posY);
  std::int16_t& size = rig.rec.sideAttribute[record::kAthens][record::Attribute::ShipSize];
  if (c.shipSize != 0) size = static_cast<std::int16_t>(c.shipSize);
  // The reference: the probes of the travel heading from each stored point in turn.
  const int back = c.heading - 3;
  const int travel = c.speed > 0 ? c.heading : back < 1 ? c.heading + 3 : back;
  const int reach = size - 6;
  HeadingOffsets offsets(numeric::Single::fromFloat(rig.rec.headingAngle[headingIndex(travel)]),
                         travel, reach);
  const Point view{rig.rec.viewX, rig.rec.viewY};
  const auto stored = [&view](Point screen) {
    return Point{numeric::saturate16(view.x + screen.x), numeric::saturate16(view.y + screen.y)};
  };
  Point at{rig.ship(1).posX, rig.ship(1).posY};
  Point bow{};
  for (int n = 0; n < 3 * std::abs(c.speed); ++n) {
    const Probes probes = probePoints(offsets, at.x - view.x, at.y - view.y);
    bow = stored(probes.bow);
    at = stored(probes.step);
  }
  ASSERT_EQ(rig.rec.speedOfPlay, 1);  // so that the phase is one movement step
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).posX, at.x);
  EXPECT_EQ(rig.ship(1).posY, at.y);
  EXPECT_EQ(rig.ship(1).bowX, bow.x);
  EXPECT_EQ(rig.ship(1).bowY, bow.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SixteenBitEdge,
    ::testing::Values(EdgeCase{"EastIntoTheTop", 0, 0, 32763, 300, 1, 3},
                      EdgeCase{"DownIntoTheTop", 0, 0, 300, 32764, 5, 3},
                      EdgeCase{"UpIntoTheBottom", 0, 0, 300, -32765, 2, 3},
                      EdgeCase{"WestIntoTheBottom", 0, 0, -32763, 300, 4, 2},
                      EdgeCase{"BackingIntoTheBottom", 0, 0, -32766, 300, 1, -1},
                      EdgeCase{"BowBehindAtTheTop", 100, 0, 32760, 300, 1, 3, 2},
                      EdgeCase{"BowBehindAtTheBottom", 0, -90, 300, -32760, 2, 3, 3},
                      // Far from a view at the other end, the screen point itself saturates.
                      EdgeCase{"FarFromTheView", -32768, -32768, 32760, 32760, 6, 3},
                      EdgeCase{"FarBehindTheView", 32767, 32767, -32760, -32762, 3, 3}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::battle
