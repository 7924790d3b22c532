// The computer captain: the score line, the weights of the headings and the decision.
#include <gtest/gtest.h>

#include <array>

#include "battle/captain/computer_captain.h"
#include "battle/orders/probes.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;
using Weights = std::array<std::int16_t, 7>;

TEST(ScoreLine, SidesAndScoresInTheNumberFormat) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.sideScore[1] = 132;
  rec.sideScore[2] = -5;
  BattleRig rig(rec);
  planComputerOrders(rig.battle);
  EXPECT_EQ(rig.row(25), "Score: Athens 132 Sparta-5");
  EXPECT_EQ(rig.con.keyEvent(console::kEventUp), console::KeyEventState::Enabled);
}

TEST(Weights, ReversePenaltyOnTheOppositeHeading) {
  for (const auto& [heading, opposite] : {std::pair{3, 6}, std::pair{1, 4}, std::pair{6, 3}}) {
    BattleRig rig(fixtures::oneShipEach());
    rig.ship(11).heading = static_cast<std::int16_t>(heading);
    resetHeadingWeights(rig.battle);
    const Weights& w = rig.battle.headingWeight[11];
    for (int h = 1; h <= 6; ++h) {
      EXPECT_EQ(w[static_cast<std::size_t>(h)], h == opposite ? kReversePenalty : kBaseWeight)
          << heading << " " << h;
    }
  }
}

// Sparta's ship 11 at (100, 100), heading 2, far from every map edge point in a 960 x 600 sea.
record::BattleRecord captainAlone(std::pair<int, int> athens, int athensHeading,
                                  std::pair<int, int> friendAt, int friendHeading) {
  record::BattleRecord rec = fixtures::makeRecord({1, {athens}}, {2, {{100, 100}, friendAt}});
  rec.ships[1].heading = static_cast<std::int16_t>(athensHeading);
  rec.ships[12].heading = static_cast<std::int16_t>(friendHeading);
  return rec;
}

TEST(Weights, DistantEnemyAttractsInProportionToItsNearness) {
  // Aim point (207 - 7, 107 - 7) = (200, 100): due east, 158.11 away, just below angle 0, so
  // 7000 / 158.11 = 44.27 goes nearly all to heading 1. The friend is far off: nothing.
  BattleRig rig(captainAlone({207, 107}, 1, {900, 500}, 1));
  resetHeadingWeights(rig.battle);
  weighHeadings(rig.battle, 11);
  const Weights& w = rig.battle.headingWeight[11];
  EXPECT_EQ(w[1], -16);  // -60 + 0.99896 x 44.27
  EXPECT_EQ(w[6], -60);  // -60 + 0.00104 x 44.27
  EXPECT_EQ(w[5], kReversePenalty);
  for (int h : {2, 3, 4}) EXPECT_EQ(w[static_cast<std::size_t>(h)], kBaseWeight) << h;
}

TEST(Weights, NearFriendPointingBackRepelsByTheEncounterTable) {
  // Friend 12 at heading 3 with its aim point (112 - 6, 116 - 8) = (106, 108): 10 units away,
  // bearing 5.3528 (headings 6 and 1, fraction 0.3528). Heading 3 lies 3 steps from 6
  // (-600) and 2 steps from 1 (-450); at speed of play 3 the scale is 40 / 10.5.
  record::BattleRecord rec = captainAlone({900, 500}, 1, {112, 116}, 3);
  rec.ships[1].strength = record::kFateSank;  // even a distant enemy would add a little
  BattleRig rig(rec);
  resetHeadingWeights(rig.battle);
  weighHeadings(rig.battle, 11);
  const Weights& w = rig.battle.headingWeight[11];
  const double scale = 40 / 10.5;
  EXPECT_NEAR(w[6], -60 + (1 - 0.35279) * -600 * scale, 1.0);  // about -1539
  EXPECT_NEAR(w[1], -60 + 0.35279 * -450 * scale, 1.0);        // about -665
}

TEST(Weights, MapEdgePointsAndCoastPointsRepel) {
  // Near the west edge's midpoint (0, 300) and a coast point: both push away from the west.
  record::BattleRecord rec = fixtures::makeRecord({1, {{900, 100}}}, {1, {{40, 300}}},
                                                  {960, 600, {{60, 330}, {200, 560}}, {}});
  BattleRig rig(rec);
  resetHeadingWeights(rig.battle);
  weighHeadings(rig.battle, 11);
  const Weights& w = rig.battle.headingWeight[11];
  // The edge point due west (angle 3.14: headings 4 and 5) and the coast point below-right
  // (headings 6 and 1) weigh in; the far enemy adds a little to headings 1 and 2.
  EXPECT_LT(w[4], kBaseWeight - 300);
  EXPECT_LT(w[6], kBaseWeight - 100);
  EXPECT_EQ(w[3], kBaseWeight);
}

struct DecisionCase {
  const char* name;
  Weights weights;
  std::vector<float> draws;
  int backWaterTurns;
  int speed, heading;
  int drawsMade;
};

class Decision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decision, SpeedAndHeadingFromTheWeights) {
  const DecisionCase& c = GetParam();
  // Ship 11 at the window's edge, so that only the weights decide its turn.
  BattleRig rig(fixtures::oneShipEach());
  record::ShipState& s = rig.ship(11);
  s.posX = static_cast<std::int16_t>(rig.rec.viewX + 2);
  s.heading = 4;
  s.backWaterTurns = static_cast<std::int16_t>(c.backWaterTurns);
  rig.battle.headingWeight[11] = c.weights;
  for (float d : c.draws) rig.battle.random.queueDraws({d});
  const auto before = rig.battle.random.drawCount();
  decideOrders(rig.battle, 11);
  EXPECT_EQ(s.speed, c.speed);
  EXPECT_EQ(s.heading, c.heading);
  EXPECT_EQ(rig.battle.random.drawCount() - before, static_cast<unsigned>(c.drawsMade));
}

constexpr std::int16_t L = -2000;  // a weight that never wins

INSTANTIATE_TEST_SUITE_P(
    Thresholds, Decision,
    ::testing::Values(
        // The runner-up displaced last is -10000: never swapped, no draw.
        DecisionCase{"BestFirstNeverSwapped", {0, 100, 50, L, L, L, L}, {}, 0, 1, 1, 0},
        // 100 on heading 2 displaces 50 on heading 1: heading 1 with probability 50 / 150.
        DecisionCase{"RunnerUpTaken", {0, 50, 100, L, L, L, L}, {0.33f}, 0, 1, 1, 1},
        DecisionCase{"RunnerUpNotTaken", {0, 50, 100, L, L, L, L}, {0.34f}, 0, 1, 2, 1},
        DecisionCase{"EqualWeightsLowestHeading", {0, L, 300, L, L, 300, L}, {}, 0, 1, 2, 0},
        DecisionCase{"Ram751", {0, L, L, 751, L, L, L}, {}, 0, 3, 3, 0},
        DecisionCase{"Moderate750", {0, L, L, 750, L, L, L}, {}, 0, 2, 3, 0},
        DecisionCase{"Moderate400", {0, L, L, 400, L, L, L}, {}, 0, 2, 3, 0},
        DecisionCase{"Slow399", {0, L, L, 399, L, L, L}, {}, 0, 1, 3, 0},
        DecisionCase{"Rest", {0, L, L, -400, L, L, L}, {0.29f}, 0, 0, 3, 1},
        DecisionCase{"SlowAtMinus400", {0, L, L, -400, L, L, L}, {0.3f}, 0, 1, 3, 1},
        DecisionCase{"BackBelowMinus400", {0, L, L, -401, L, L, L}, {}, 0, -1, 3, 0},
        // Forced to back water: whatever the weights, but still turning; two steps from 4 to 6
        // is fine outside the window.
        DecisionCase{"ForcedBackWater", {0, L, L, L, L, L, 900}, {}, -1, -1, 6, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Planning, ShipAtTheThresholdPlansOneBelowKeepsItsOrders) {
  record::BattleRecord rec = fixtures::makeRecord({1, {{300, 300}}}, {4, {{420, 300}, {420, 360}}});
  rec.ships[11].strength = rec.weakThreshold;
  rec.ships[12].strength = static_cast<std::int16_t>(rec.weakThreshold - 1);
  rec.ships[12].speed = record::kSpeedRam;
  BattleRig rig(rec);
  rig.battle.headingWeight[12] = {0, 1, 2, 3, 4, 5, 6};
  planComputerOrders(rig.battle);
  // The enemy lies to the west: ship 11 heads that way.
  EXPECT_GT(rig.battle.headingWeight[11][4], kBaseWeight);
  EXPECT_EQ(rig.ship(12).speed, record::kSpeedRam);
  EXPECT_EQ(rig.ship(12).heading, 4);
  // Only the reverse penalty touches a ship that does not plan.
  const Weights kept{0, kReversePenalty, 2, 3, 4, 5, 6};
  EXPECT_EQ(rig.battle.headingWeight[12], kept);
}

TEST(Planning, GrappledShipsGetNoOrders) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.ships[11].grappled = -1;
  rec.ships[11].speed = record::kSpeedRam;
  BattleRig rig(rec);
  planComputerOrders(rig.battle);
  EXPECT_EQ(rig.ship(11).speed, record::kSpeedRam);
  EXPECT_EQ(rig.ship(11).heading, 4);
}

TEST(Planning, SameSeedSameOrders) {
  auto plan = [](std::uint32_t seed) {
    BattleRig rig(fixtures::nineShipsEach(), "", seed);
    for (int turn = 0; turn < 3; ++turn) planComputerOrders(rig.battle);
    return rig.rec.ships;
  };
  EXPECT_EQ(plan(11), plan(11));
}

TEST(TurnClearanceForTheCaptain, TurnIntoAnotherShipsPixelsKeepsTheOldHeading) {
  BattleRig rig(fixtures::oneShipEach());
  record::ShipState& s = rig.ship(11);
  const Probes p = probePoints(rig.battle, 11, 3);
  ASSERT_TRUE(rig.paintUnderShip(11, p.bow.x, p.bow.y, 1));
  rig.battle.headingWeight[11] = {0, L, L, 500, L, L, L};
  decideOrders(rig.battle, 11);
  EXPECT_EQ(s.heading, 4);
  EXPECT_EQ(s.speed, record::kSpeedModerate);  // the speed order stands
  EXPECT_EQ(rig.row(24), "");                  // silent, unlike the player's refusal
}

TEST(TurnClearanceForTheCaptain, ShipOutsideTheWindowTakesTheBestHeadingWhateverThePixels) {
  BattleRig rig(fixtures::oneShipEach());
  record::ShipState& s = rig.ship(11);
  s.posY = static_cast<std::int16_t>(rig.rec.viewY + 186);  // 186 > 185: below the safe part
  const Probes p = probePoints(rig.battle, 11, 1);
  ASSERT_TRUE(rig.paintUnderShip(11, p.step.x, p.step.y, 2));
  rig.battle.headingWeight[11] = {0, 500, L, L, L, L, L};
  decideOrders(rig.battle, 11);
  EXPECT_EQ(s.heading, 1);  // three heading steps from 4 at once
}

}  // namespace
}  // namespace zod::battle
