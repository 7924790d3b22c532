// Boarding where a crew has no fighters: 0, or fewer than 0 after a heavy ram took more rowers
// than the ship had.
#include <gtest/gtest.h>

#include "battle/combat/phases.h"
#include "battle/core/tally_check.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct DefencelessCase {
  const char* name;
  int athens, sparta;  // boarding strengths of ships 1 and 11, as marines (rowers 0)
  int captor;          // 0: nobody boards
};

class CrewsAtOrBelowZero : public ::testing::TestWithParam<DefencelessCase> {};

// The draws are the worst for the stronger crew (r1 = r2 = 0) and would cost it the most
// (r3 = r4 just below 1): a capture here is certain, and it costs the captor nobody.
TEST_P(CrewsAtOrBelowZero, CannotResistAndCannotBoard) {
  const DefencelessCase& c = GetParam();
  CombatRig rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  rig.ship(1).marines = static_cast<std::int16_t>(c.athens);
  rig.ship(11).marines = static_cast<std::int16_t>(c.sparta);
  for (const int n : {1, 11}) rig.ship(n).rowers = 0;
  rig.battle.random.queueDraws({0.0f, 0.0f, 0.999f, 0.999f});
  runBoardingPhase(rig.battle);
  if (c.captor == 0) {
    EXPECT_EQ(rig.ship(1).strength, 100);
    EXPECT_EQ(rig.ship(11).strength, 100);
    EXPECT_EQ(rig.battle.state.grappleShipA[1], 1);
    EXPECT_EQ(rig.row(24), "");
    EXPECT_EQ(rig.battle.random.drawCount(), 2u);
  } else {
    const int captured = c.captor == 1 ? 11 : 1;
    EXPECT_EQ(rig.ship(captured).strength, record::kFateCaptured);
    EXPECT_EQ(rig.ship(c.captor).marines, c.captor == 1 ? c.athens : c.sparta);
    EXPECT_EQ(rig.row(24),
              " " + std::to_string(c.captor) + " boards and captures " + std::to_string(captured));
    EXPECT_EQ(rig.battle.random.drawCount(), 4u);
  }
  EXPECT_EQ(tallyProblem(rig.rec), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrewsAtOrBelowZero,
    ::testing::Values(
        // Against fighters a crew of 0 or fewer is taken for certain, whoever holds slot B.
        DefencelessCase{"zero_against_one", 0, 1, 11},
        DefencelessCase{"minus_one_against_one", 1, -1, 1},
        DefencelessCase{"minus_one_against_forty", -1, 40, 11},
        DefencelessCase{"minus_three_against_twenty", 20, -3, 1},
        // Without a fighter on either side nobody boards, however the counts compare.
        DefencelessCase{"zero_against_zero", 0, 0, 0},
        DefencelessCase{"zero_against_minus_three", 0, -3, 0},
        DefencelessCase{"minus_three_against_zero", -3, 0, 0},
        DefencelessCase{"minus_one_against_minus_three", -1, -3, 0},
        DefencelessCase{"minus_two_against_minus_two", -2, -2, 0}),
    caseName<DefencelessCase>);

// Rowers below 0 are what make a crew negative in play: 10 marines and -60 rowers are -5 fighters.
TEST(CrewsAtOrBelowZero, NegativeRowersLeaveADefencelessCrew) {
  CombatRig rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  rig.ship(1).marines = 10;
  rig.ship(1).rowers = -60;
  rig.ship(11).marines = 20;
  rig.ship(11).rowers = 0;
  rig.battle.random.queueDraws({0.0f, 0.0f, 0.5f, 0.5f});
  runBoardingPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).strength, record::kFateCaptured);
  EXPECT_EQ(rig.ship(11).marines, 20);
}

}  // namespace
}  // namespace zod::battle
