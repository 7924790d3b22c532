// The shore test's clamped geometry and the resolution of contacts with the shore and ships.
#include <gtest/gtest.h>

#include <vector>

#include "battle/combat/score_awards.h"
#include "battle/orders/contacts.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

// One coast, one lead point and whether that point grounds. The expected results come from
// comparing the sum of the distances from the point to a segment's two ends with the segment's
// computed length plus 5.
struct ShoreCase {
  const char* name;
  std::vector<std::pair<int, int>> coast;
  Point lead;
  bool aground;
};

class ShoreTest : public ::testing::TestWithParam<ShoreCase> {};

TEST_P(ShoreTest, LeadPointAgainstTheCoastline) {
  const ShoreCase& c = GetParam();
  record::BattleRecord rec = fixtures::oneShipEach();
  // The coast arrays count from 1, so entry k goes to k + 1 and the count is also the last index
  // used. All of this must precede the rig, which takes its own copy of the record.
  rec.coastPointCount = static_cast<std::int16_t>(c.coast.size());
  for (std::size_t k = 0; k < c.coast.size(); ++k) {
    rec.coastX[k + 1] = static_cast<std::int16_t>(c.coast[k].first);
    rec.coastY[k + 1] = static_cast<std::int16_t>(c.coast[k].second);
  }
  BattleRig rig(rec);
  // Cleared first, so that a kShoreContact afterwards can only come from the call below.
  rig.battle.move.contactCode = kNoContact;
  testShoreContact(rig.battle, c.lead);
  EXPECT_EQ(rig.battle.move.contactCode, c.aground ? kShoreContact : kNoContact);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, ShoreTest,
    ::testing::Values(
        // 64.03 + 64.03 < 158.11 + 5: aground 40 units off a segment along the x axis.
        ShoreCase{"FortyOffAHorizontalSegment", {{100, 100}, {200, 100}}, {150, 140}, true},
        ShoreCase{"FortyOffAVerticalSegment", {{100, 100}, {100, 200}}, {140, 150}, true},
        // Level with both ends in y: 126.1 + 141.1 is far above the computed length.
        ShoreCase{"OnTheSegmentItself", {{100, 100}, {200, 100}}, {130, 100}, false},
        // Just past the far end in x (or y) the filter skips a segment that would ground.
        ShoreCase{"InsideTheSpanInX", {{100, 100}, {200, 140}}, {199, 139}, true},
        ShoreCase{"PastTheEndInX", {{100, 100}, {200, 140}}, {201, 139}, false},
        ShoreCase{"InsideTheSpanInY", {{100, 100}, {140, 200}}, {139, 199}, true},
        ShoreCase{"PastTheEndInY", {{100, 100}, {140, 200}}, {139, 201}, false},
        // The first segment misses, the second one grounds.
        ShoreCase{"SecondSegment", {{0, 0}, {50, 0}, {100, 100}, {200, 100}}, {150, 140}, true},
        ShoreCase{"OnePointIsNoCoast", {{150, 140}}, {150, 141}, false},
        // Two coinciding points: length 173.2, grounds within about 89 units, not level.
        ShoreCase{"CoincidingPointsNear", {{100, 100}, {100, 100}}, {150, 160}, true},
        ShoreCase{"CoincidingPointsFar", {{100, 100}, {100, 100}}, {180, 190}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A rig with ship `moving` having struck ship `struck`.
BattleRig& strike(BattleRig& rig, int moving, int struck) {
  rig.battle.move.currentShip = static_cast<std::int16_t>(moving);
  rig.battle.move.contactShip = static_cast<std::int16_t>(struck);
  rig.battle.move.contactCode = kShipContact;
  // resolveContact takes both ships and the kind of contact from the battle's move work, so all
  // three have to be set before it.
  resolveContact(rig.battle);
  return rig;
}

TEST(ShipContact, TwoSpartanShipsOnlyStopTheMovingOne) {
  BattleRig rig(fixtures::fiveShipsEach());
  const auto before = rig.rec.ships;
  strike(rig, 12, 13);
  EXPECT_EQ(rig.ship(12).speed, record::kSpeedRest);
  // Comparing the whole ship array, with only this one speed changed, also catches a side effect
  // on another ship, the struck ship 13 included.
  auto expected = before;
  expected[12].speed = record::kSpeedRest;
  EXPECT_EQ(rig.rec.ships, expected);
  EXPECT_EQ(rig.row(24), "");
}

TEST(ShipContact, TwoAthenianShipsDamageTheMovingOneAndStopBoth) {
  BattleRig rig(fixtures::fiveShipsEach());
  // Queued after the rig's start-up and right before the contact, so that nothing in between can
  // use up the draw.
  rig.battle.random.queueDraws({0.5f});  // loses floor(100 x 0.15) = 15
  strike(rig, 2, 3);
  EXPECT_EQ(rig.row(24), "Athens 2 hit own  3");
  EXPECT_EQ(rig.ship(2).strength, 85);
  EXPECT_EQ(rig.ship(2).backWaterTurns, -1);
  EXPECT_EQ(rig.ship(2).speed, record::kSpeedRest);
  EXPECT_EQ(rig.ship(3).speed, record::kSpeedRest);
  EXPECT_EQ(rig.ship(3).strength, 100);
}

TEST(ShipContact, EnemyIsRammedAndTheRammerStops) {
  // Athens rams Sparta, then the reverse. Each pass builds a fresh rig, so damage from the first
  // cannot reach the second.
  for (const auto& [moving, struck] : {std::pair{1, 11}, std::pair{11, 1}}) {
    BattleRig rig(fixtures::oneShipEach());
    // Set to something other than rest, so that the check after the contact shows a real change.
    rig.ship(moving).speed = record::kSpeedRam;
    strike(rig, moving, struck);
    EXPECT_EQ(rig.ship(moving).speed, record::kSpeedRest) << moving;
    EXPECT_NE(rig.row(24), std::string("Athens ") + std::to_string(moving) + " hit own ");
  }
}

struct AgroundCase {
  int ship;
  int soundLevel;
  const char* message;
  bool tune;
  int creditedSide;
  // The fraction is dropped: 50 x 2 x 1.3225 is 132.25 and is expected as 132, while 50 x 1.3225
  // is 66.125 and is expected as 66.
  int points;  // base 50, doubled for Athens, x 1.15 x 1.15 at speed 3 and difficulty 3
};

class Aground : public ::testing::TestWithParam<AgroundCase> {};

TEST_P(Aground, ShipIsLostAndTheOtherSideScores) {
  const AgroundCase& c = GetParam();
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.soundLevel = static_cast<std::int16_t>(c.soundLevel);
  BattleRig rig(rec);
  const int side = record::sideOfShip(c.ship);
  rig.battle.move.currentShip = static_cast<std::int16_t>(c.ship);
  rig.battle.move.contactCode = kShoreContact;
  resolveContact(rig.battle);
  EXPECT_EQ(rig.ship(c.ship).strength, record::kFateAground);
  EXPECT_EQ(rig.row(24), c.message);
  bool tune = false;
  // Only tones below 1000 Hz count as the tune. The rig empties its log after start-up, so what is
  // heard here comes from the contact.
  for (const auto& s : rig.platform.heard()) tune = tune || s.frequency < 1000;
  EXPECT_EQ(tune, c.tune);
  EXPECT_EQ(rig.rec.sideScore[static_cast<std::size_t>(c.creditedSide)], c.points);
  EXPECT_EQ(rig.rec.sideScore[static_cast<std::size_t>(record::opposingSide(c.creditedSide))], 0);
  // Each side has a single ship, so losing it leaves none in play and puts one in the aground
  // tally.
  EXPECT_EQ(rig.rec.lossTally[record::Tally::InPlay][static_cast<std::size_t>(side)], 0);
  EXPECT_EQ(rig.rec.lossTally[record::Tally::LeftMapOrAground][static_cast<std::size_t>(side)], 1);
}

INSTANTIATE_TEST_SUITE_P(
    BySide, Aground,
    ::testing::Values(AgroundCase{1, 0, "Athens 1 ran aground.", false, 2, 132},
                      AgroundCase{1, 10, "Athens 1 ran aground.", true, 2, 132},
                      // Sparta's ships run aground without a word.
                      AgroundCase{11, 10, "", false, 1, 66}));

}  // namespace
}  // namespace zod::battle
