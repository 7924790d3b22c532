// The turn cycle around the combat phases: the repeat for the last two ships, and row 23 cleared
// before the computer captain.
#include <gtest/gtest.h>

#include <string>

#include "battle/core/turn_cycle.h"
#include "battle/display/message_line.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

TEST(TurnPhases, TheLastTwoShipsFightOnWithoutMovingWhileTwoPairsAreListed) {
  CombatBattle rig(fixtures::openSea(1, 1), "Enter");
  rig.grapple(1, 11);
  rig.grapple(1, 11);        // a second, stale entry of the same pair
  rig.ship(1).marines = 60;  // the stronger crew, though not by twice
  int boardings = 0;
  rig.battle.afterPhase = [&boardings](const Battle&, TurnPhase phase) {
    if (phase == TurnPhase::Boarding) ++boardings;
  };
  // Round 1: neither entry captures (r2 <= 0.8), neither separates (r x 20 >= 5).
  // Round 2: the first entry captures (r2 > 0.8), then the captor's losses r3 r4.
  rig.battle.random.queueDraws({0.1f, 0.1f, 0.1f, 0.1f, 0.9f, 0.9f, 0.1f, 0.9f, 0.5f, 0.5f});
  EXPECT_THROW(runTurn(rig.battle), BattleEnded);
  EXPECT_EQ(boardings, 2);
  EXPECT_EQ(rig.ship(11).strength, record::kFateCaptured);
}

TEST(TurnPhases, RowTwentyThreeIsClearedBeforeTheComputerCaptain) {
  CombatBattle rig(fixtures::openSea(1, 1));
  printMessage(rig.con, kRamRow, {1, "rammed", 11, " Damage", 10, "slow", " sp"});
  std::string rowAfterCaptain = "not seen";
  rig.battle.afterPhase = [&](const Battle&, TurnPhase phase) {
    if (phase == TurnPhase::ComputerCaptain) rowAfterCaptain = rig.textRow(kRamRow);
  };
  runTurn(rig.battle);
  EXPECT_EQ(rowAfterCaptain, "");
}

}  // namespace
}  // namespace zod::battle
