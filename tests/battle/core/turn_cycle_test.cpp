// The battle program's start-up and turn cycle on the headless console.
#include <gtest/gtest.h>

#include "battle/core/battle.h"
#include "battle/core/key_groups.h"
#include "battle/core/turn_cycle.h"
#include "tests/support/headless_battle.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

using fixtures::HeadlessBattle;

TEST(StartUp, CentresTheViewOnShipOneWithoutRoundingOrLimits) {
  struct Case {
    int x, y, viewX, viewY;
  };
  // The view's origin lies 160 left of and 80 above the ship: a ship at 400, 300 puts it at 240,
  // 220, and one at 950, 590 at 790, 510, with no rounding to a grid.
  for (const Case c : {Case{400, 300, 240, 220}, Case{170, 50, 10, 0}, Case{950, 590, 790, 510}}) {
    HeadlessBattle rig("", fixtures::makeRecord({1, {{c.x, c.y}}}, {4, {{500, 500}}}), ".", 7);
    startBattle(rig.battle);
    EXPECT_EQ(rig.rec.viewX, c.viewX);
    EXPECT_EQ(rig.rec.viewY, c.viewY);
    EXPECT_EQ(rig.battle.state.mapCentreShip, 1);
    EXPECT_EQ(rig.rec.commandPointsPerStep, 2);
  }
}

TEST(StartUp, AllKeyEventsLiveAfterStartUp) {
  HeadlessBattle rig("", fixtures::oneShipEach(), ".", 7);
  startBattle(rig.battle);
  for (int event = 1; event <= console::kKeyEventCount; ++event) {
    EXPECT_EQ(rig.con.keyEvent(event), console::KeyEventState::Enabled) << event;
  }
  suspendKeyEvents(rig.con);
  // Suspending and then disabling the events changes F1 and the cursor key, while F10 stays
  // enabled through both calls.
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Suspended);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
  disableKeyEvents(rig.con);
  EXPECT_EQ(rig.con.keyEvent(console::kEventDown), console::KeyEventState::Disabled);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
}

TEST(TurnCycle, BattleEndsAtTheFirstRecoveryWhenASideHasNoShipInPlay) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.ships[11].strength = record::kFateSank;
  // The tallies are set by hand to agree with the sunk ship 11, the only one of side 2.
  rec.lossTally[record::Tally::InPlay][2] = 0;
  rec.lossTally[record::Tally::SunkOrSurrendered][2] = 1;
  // The ended battle writes its results: into a folder of its own, not the build folder.
  HeadlessBattle rig("Enter Enter", std::move(rec), fixtures::freshTestDir("ended"), 7);
  // The scripted Enter keys get the program past the final report's wait. With no key left it
  // would stop with ProgramExit instead of BattleEnded.
  EXPECT_THROW(runBattle(rig.battle), BattleEnded);
  EXPECT_EQ(rig.battle.state.battleOver, -1);
}

}  // namespace
}  // namespace zod::battle
