// The fixed tables, the fatigue rates and the deployment of both fleets.
#include <gtest/gtest.h>

#include "setup/deployment.h"
#include "tests/support/record_fixtures.h"

namespace zod::setup {
namespace {

struct FatigueCase {
  int speedOfPlay;
  std::array<std::int16_t, record::kSpeeds> rates;
};

class FatigueRates : public ::testing::TestWithParam<FatigueCase> {};

// A whole turn changes endurance by the base value, so each step takes its share, rounded.
TEST_P(FatigueRates, AreTheBaseValuesOverTheSpeedOfPlay) {
  record::BattleRecord rec;
  rec.speedOfPlay = static_cast<std::int16_t>(GetParam().speedOfPlay);
  fillFatigueRate(rec);
  EXPECT_EQ(rec.fatigueRate, GetParam().rates);
}

// Halves round away from zero: at speed 2, 15 / 2 = 7.5 gives 8 and -25 / 2 = -12.5 gives -13,
// where integer division would give 7 and -12. Because of the rounding, the steps need not add up
// to the base: at speed 3, three steps of 3 make 9, not 10.
INSTANTIATE_TEST_SUITE_P(Speeds, FatigueRates,
                         ::testing::Values(FatigueCase{1, {10, 20, 15, -15, -25}},
                                           FatigueCase{2, {5, 10, 8, -8, -13}},
                                           FatigueCase{3, {3, 7, 5, -5, -8}},
                                           FatigueCase{5, {2, 4, 3, -3, -5}}));

// Heading 1 points along +x and heading 4 the opposite way, so the bow's x is 100 + 7 = 107 or 100
// - 7 = 93, while y stays at 50.
TEST(Deployment, BowLiesSevenUnitsAheadOnTheStartingHeading) {
  struct Case {
    int heading, bowX, bowY;
  };
  for (const Case c : {Case{1, 107, 50}, Case{4, 93, 50}}) {
    const record::BattleRecord rec =
        fixtures::makeRecord({c.heading, {{100, 50}}}, {1, {{400, 300}}});
    EXPECT_EQ(rec.ships[1].bowX, c.bowX) << c.heading;
    EXPECT_EQ(rec.ships[1].bowY, c.bowY) << c.heading;
    EXPECT_EQ(rec.ships[1].heading, c.heading);
  }
}

TEST(Deployment, FillsOnlyEachSidesFleetAndGivesEveryShipItsSidesValues) {
  // One Athens ship and five Sparta ships, as the fleet-size keys "0" and "7" give.
  const record::BattleRecord rec = fixtures::makeRecord(
      {1, {{100, 50}}}, {4, {{500, 50}, {500, 90}, {500, 130}, {500, 170}, {500, 210}}});
  // Athens fills slots from 1 and Sparta from 11, so five Sparta ships take 11 to 15. Slot 0 and
  // the slots past each fleet are visited too and must still equal a default ShipState.
  for (int k = 0; k <= record::kLastShip; ++k) {
    const bool ship = k == 1 || (k >= 11 && k <= 15);
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(k)];
    if (!ship) {
      EXPECT_EQ(s, record::ShipState{}) << k;
      continue;
    }
    EXPECT_EQ(s.side, k == 1 ? 1 : 2) << k;
    EXPECT_EQ(s.strength, 100) << k;
    EXPECT_EQ(s.endurance, 400) << k;
    EXPECT_EQ(s.marines, 40) << k;
    EXPECT_EQ(s.rowers, 150) << k;
    EXPECT_EQ(s.speed, record::kSpeedModerate) << k;
    EXPECT_EQ(s.commandPoints, 5) << k;
  }
  EXPECT_EQ(rec.commandPointsPerStep, 5);
  EXPECT_EQ(rec.ships[15].posY, 210);
}

TEST(Deployment, AFleetAboveNineFillsNineSlots) {
  record::BattleRecord rec = fixtures::oneShipEach();
  // Counted from slot 11, twelve ships would run on to slot 22; the cap of nine ends the fleet at
  // slot 19.
  rec.fleetSize[2] = 12;
  StartPositions start;
  start.startHeading = {0, 1, 4};
  deployShips(rec, start);
  EXPECT_NE(rec.ships[19].strength, 0);
  EXPECT_EQ(rec.ships[20], record::ShipState{});
  EXPECT_EQ(rec.ships[10], record::ShipState{});
}

TEST(FixedTables, HoldTheWordsAnglesOffsetsAndDifficultyFactors) {
  record::BattleRecord rec;
  const DifficultyFactors factors = loadFixedTables(rec);
  EXPECT_EQ(rec.speedName[0], "back");
  EXPECT_EQ(rec.speedName[4], "ram");
  EXPECT_EQ(rec.fateName[1], "");
  EXPECT_EQ(rec.fateName[4], "captured");
  EXPECT_FLOAT_EQ(rec.headingAngle[4], 3.141593f);
  EXPECT_EQ(rec.spriteOffsetX[4], -13);
  EXPECT_EQ(rec.spriteOffsetY[2], -9);
  // The first index is the side, the second the difficulty from 1 to 5. Athens has its 1.15 at the
  // easiest level, Sparta at the hardest.
  EXPECT_FLOAT_EQ(factors[1][1], 1.15f);
  EXPECT_FLOAT_EQ(factors[2][5], 1.15f);
  EXPECT_FLOAT_EQ(factors[1][3], 1.0f);
  EXPECT_FLOAT_EQ(factors[2][4], 1.1f);
}

}  // namespace
}  // namespace zod::setup
