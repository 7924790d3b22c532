// The movement phase: unit steps by speed and speed of play, fatigue, the rowing chance,
// backing water, skipped ships, the command-point refill and orders given while ships move.
#include <gtest/gtest.h>

#include <limits>

#include "battle/orders/movement.h"
#include "common/numeric/rounding.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

// Athens' ship 1 at (300, 300) and a resting Spartan ship far to the east.
record::BattleRecord openSea(int speedOfPlay) {
  record::BattleRecord rec = fixtures::makeRecord({1, {{300, 300}}}, {1, {{800, 300}}});
  fixtures::setSpeedOfPlay(rec, speedOfPlay);
  rec.ships[11].speed = record::kSpeedRest;
  return rec;
}

TEST(MovementWait, IterationsBySpeedOfPlay) {
  const int expected[6] = {0, 14000, 10000, 6000, 2000, 0};
  for (int sop = 1; sop <= 5; ++sop) EXPECT_EQ(movementWaitIterations(sop), expected[sop]) << sop;
  // Any other value as the real formula has it, rounded and kept to int's range.
  const int largest = std::numeric_limits<int>::max();
  for (const int sop : {0, -1, -7, -32768, 32767, 6, -536866, -536867, -largest - 1, largest}) {
    EXPECT_EQ(movementWaitIterations(sop), sop >= 5 ? 0 : numeric::roundToInt((4.5 - sop) * 4000))
        << sop;
  }
}

struct DistanceCase {
  int speedOfPlay, speed, heading, dx, dy;
};

class TurnDistance : public ::testing::TestWithParam<DistanceCase> {};

// A ship that always rows makes speedOfPlay x 3 x |speed| unit steps a turn.
TEST_P(TurnDistance, UnitStepsAlongTheTravelHeading) {
  const DistanceCase& c = GetParam();
  record::BattleRecord rec = openSea(c.speedOfPlay);
  rec.ships[1].speed = static_cast<std::int16_t>(c.speed);
  rec.ships[1].heading = static_cast<std::int16_t>(c.heading);
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).posX - 300, c.dx);
  EXPECT_EQ(rig.ship(1).posY - 300, c.dy);
  EXPECT_EQ(rig.ship(11).posX, 800);  // at rest
  EXPECT_EQ(rig.row(25), "Movement phase....");
}

INSTANTIATE_TEST_SUITE_P(BySpeed, TurnDistance,
                         ::testing::Values(DistanceCase{3, 2, 1, 36, 0},   // 18 steps east
                                           DistanceCase{1, 3, 2, 9, -18},  // 9 steps up-right
                                           DistanceCase{5, 1, 4, -30, 0},
                                           DistanceCase{5, 3, 6, 45, 90},
                                           // Backing water from 2 travels along 5.
                                           DistanceCase{2, -1, 2, -6, 12},
                                           DistanceCase{4, 0, 1, 0, 0}));

TEST(Fatigue, ExhaustedShipAtRamSlowsBeforeItMoves) {
  record::BattleRecord rec = openSea(1);
  rec.ships[1].speed = record::kSpeedRam;
  rec.ships[1].endurance = 20;  // 20 - 25 leaves -5: no lower limit
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).endurance, -5);
  EXPECT_EQ(rig.ship(1).speed, record::kSpeedSlow);
  EXPECT_EQ(rig.ship(1).posX, 306);  // 3 unit steps, not 9
}

TEST(Fatigue, RestingShipRecoversUpToFullEnduranceAndStays) {
  record::BattleRecord rec = openSea(3);  // rest gives round(20 / 3) = 7 a movement step
  rec.ships[1].speed = record::kSpeedRest;
  rec.ships[1].endurance = 390;
  rec.ships[11].endurance = 100;
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).endurance, 400);
  EXPECT_EQ(rig.ship(11).endurance, 121);
  EXPECT_EQ(rig.ship(1).posX, 300);
  EXPECT_EQ(rig.ship(1).posY, 300);
}

TEST(RowingChance, ShipWithoutRowersMovesOnlyOnALowDraw) {
  // (0 + 1) / 150: the ship rows when the draw is at most 1/150.
  for (const auto& [draw, moved] : {std::pair{0.5f, 0}, std::pair{0.0066f, 12}}) {
    record::BattleRecord rec = openSea(1);
    rec.ships[1].rowers = 0;
    BattleRig rig(rec);
    rig.battle.random.queueDraws({draw});
    const auto drawsBefore = rig.battle.random.drawCount();
    runMovementPhase(rig.battle);
    EXPECT_EQ(rig.ship(1).posX - 300, moved) << draw;
    EXPECT_EQ(rig.battle.random.drawCount() - drawsBefore, 1u) << "a resting ship draws nothing";
  }
}

// A crew of at least its full complement less one rows without a quotient being worked out:
// (rowers + 1) / full is then at least 1, above every draw, for every complement a side can have.
TEST(RowingChance, NoShareOfAtLeastAFullCrewIsBelowTheLargestDraw) {
  const numeric::Single largestDraw = numeric::Single::fromFloat(1.0f - 0x1p-24f);
  for (int full = 1; full <= 32767; ++full) {
    for (int pulling : {full, full + 1, full + 2, 2 * full, 32768}) {
      if (pulling < full) continue;
      const numeric::Single share =
          numeric::Single::fromInt(pulling) / numeric::Single::fromInt(full);
      ASSERT_FALSE(largestDraw > share) << pulling << " / " << full;
    }
  }
}

TEST(BackingWater, BowGoesOnTheSideTravelledTo) {
  record::BattleRecord rec = openSea(1);
  rec.ships[1].heading = 2;
  rec.ships[1].speed = record::kSpeedBack;
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  // Three steps along heading 5; the bow is taken from before the last one, 7 along heading 5
  // and 4 lower.
  EXPECT_EQ(rig.ship(1).posX, 297);
  EXPECT_EQ(rig.ship(1).posY, 306);
  EXPECT_EQ(rig.ship(1).bowY, 304 + 10);
  EXPECT_EQ(rig.ship(1).heading, 2);
}

TEST(SkippedShips, TooWeakOrGrappledShipsNeitherMoveNorTire) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.ships[1].strength = rec.weakThreshold;  // exactly at it: still moves
  rec.ships[2].strength = static_cast<std::int16_t>(rec.weakThreshold - 1);
  rec.ships[3].grappled = -1;
  const auto before = rec.ships;
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).posX, before[1].posX + 36);
  for (int n : {2, 3}) {
    EXPECT_EQ(rig.ship(n).posX, before[static_cast<std::size_t>(n)].posX) << n;
    EXPECT_EQ(rig.ship(n).endurance, before[static_cast<std::size_t>(n)].endurance) << n;
  }
}

TEST(CommandPoints, EveryAthenianSlotIsRefilledAfterEachMovementStep) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.ships[1].commandPoints = 0;
  rec.ships[2].strength = record::kFateSank;
  rec.ships[2].commandPoints = 0;
  rec.ships[3].commandPoints = 7;
  rec.ships[11].commandPoints = 5;
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(rig.ship(n).commandPoints, 2) << n;
  EXPECT_EQ(rig.ship(11).commandPoints, 5);  // the computer's ships never spend any
}

TEST(Contact, ShoreEndsTheShipsMoveAndTheNextShipStillMoves) {
  // A north-south shore at x = 312: the lead point 7 ahead comes within reach of it in the
  // third unit step, at x = 249.
  record::BattleRecord rec = fixtures::makeRecord({1, {{238, 300}}}, {4, {{800, 300}}},
                                                  {960, 600, {{312, 250}, {312, 350}}, {}});
  fixtures::setSpeedOfPlay(rec, 1);
  BattleRig rig(rec);
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).strength, record::kFateAground);
  EXPECT_EQ(rig.ship(1).posX, 244);
  EXPECT_EQ(rig.ship(11).posX, 788);
}

TEST(OrdersWhileMoving, CursorKeyDuringTheWaitTurnsTheShipBeforeItMoves) {
  record::BattleRecord rec = fixtures::oneShipEach();
  fixtures::setSpeedOfPlay(rec, 1);
  BattleRig rig(rec, "Left 1");
  runMovementPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).heading, 2);
  EXPECT_EQ(rig.ship(1).posX, 406);  // six unit steps along heading 2
  EXPECT_EQ(rig.ship(1).posY, 288);
  EXPECT_EQ(rig.ship(1).commandPoints, 2);  // charged 2 of 5, then refilled
}

}  // namespace
}  // namespace zod::battle
