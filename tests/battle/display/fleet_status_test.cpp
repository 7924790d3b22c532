// The fleet status display (F9) and the final report.
#include <gtest/gtest.h>

#include "battle/core/key_groups.h"
#include "battle/display/fleet_status.h"
#include "common/record/results_file.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

using record::Attribute;
using testing::attributeAt;
using testing::BlockSpriteBattle;
using testing::charAt;

constexpr int kBar = 177;

// A fleet in mid-battle: one ship captured, one sunk, one at strength 1, one whose rowers grew
// past the full value.
record::BattleRecord midBattle() {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.ships[2].strength = record::kFateCaptured;
  rec.ships[3].strength = 1;
  rec.ships[3].speed = record::kSpeedBack;
  rec.ships[4].rowers = 200;
  rec.ships[12].strength = record::kFateSank;
  rec.ships[13].speed = record::kSpeedRam;
  return rec;
}

// The run of bar characters from the column on, and the attribute of its first cell.
int barLength(const console::ScreenState& screen, int row, int column, int attribute) {
  int n = 0;
  // The limit of 80 keeps the reading inside the row. The attribute separates bars that touch: a
  // rowers bar in 0x0D ends where the fatigue bar in 0x0C begins.
  while (column + n <= 80 && charAt(screen, row, column + n) == kBar &&
         attributeAt(screen, row, column + n) == attribute) {
    ++n;
  }
  return n;
}

TEST(FleetStatus, ShowsEveryShipWithItsBarsOrItsFate) {
  BlockSpriteBattle rig("", midBattle());
  // The script holds no key, so the display stops at its wait and stays on the screen to be read.
  testing::runToKeyWait([&] { showFleetStatus(rig.battle); });
  const console::ScreenState& screen = rig.con.screen();
  EXPECT_EQ(screen.columns, 80);
  testing::expectGoldenDump(screen, "fleet_status");
  EXPECT_EQ(attributeAt(screen, 1, 26), 0x70);
  // The prompt is in plain grey here; the final report shows it in red, 0x04, at the same place.
  EXPECT_EQ(attributeAt(screen, 23, 3), 0x07);
}

TEST(FleetStatus, KeysAreDisabledWhileItWaits) {
  BlockSpriteBattle rig("", midBattle());
  enableKeyEvents(rig.con);
  testing::runToKeyWait([&] { showFleetStatus(rig.battle); });
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Disabled);
  EXPECT_EQ(rig.con.keyEvent(console::kEventLeft), console::KeyEventState::Disabled);
  // F10 is not among the events that disableKeyEvents turns off, so it stays live during the wait.
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
}

// Four values for ship 1, then the visible length of each bar in cells. The name becomes the
// test's name.
struct BarCase {
  const char* name;
  int strength, marines, rowers, endurance;
  int strengthBar, marinesBar, rowersBar, fatigueBar;
};

class FleetStatusBars : public ::testing::TestWithParam<BarCase> {};

// Full values of the fixture: strength 100, marines 40, rowers 150, endurance 400.
TEST_P(FleetStatusBars, HaveTheirLengthsAndColours) {
  const BarCase& c = GetParam();
  record::BattleRecord rec = fixtures::oneShipEach();
  record::ShipState& ship = rec.ships[1];
  ship.strength = static_cast<std::int16_t>(c.strength);
  ship.marines = static_cast<std::int16_t>(c.marines);
  ship.rowers = static_cast<std::int16_t>(c.rowers);
  ship.endurance = static_cast<std::int16_t>(c.endurance);
  BlockSpriteBattle rig("", std::move(rec));
  testing::runToKeyWait([&] { showFleetStatus(rig.battle); });
  const console::ScreenState& screen = rig.con.screen();
  // Ship 1 is on row 4, and each bar is found by its first column and its colour. A full strength
  // bar has 20 cells and the others 10: strength 50 of 100 gives 10 cells, rowers 75 of 150 give
  // 5.
  EXPECT_EQ(barLength(screen, 4, 17, 0x0E), c.strengthBar);
  EXPECT_EQ(barLength(screen, 4, 38, 0x0B), c.marinesBar);
  EXPECT_EQ(barLength(screen, 4, 49, 0x0D), c.rowersBar);
  EXPECT_EQ(barLength(screen, 4, 60, 0x0C), c.fatigueBar);
  // The fixture has no second ship on this side, so the row below must be blank.
  EXPECT_EQ(testing::screenRow(screen, 5), std::string(80, ' '))
      << "nothing runs on to the next row";
}

// Later bars cover earlier ones. Marines of 60 against 40 make 15 cells, columns 38 to 52, but the
// rowers start at 49, so 11 show. Strength 250 would show 21 cells before the marines at column 38
// if it ran on; the 20 expected prove that it is cut off. A value of 1 still gets one cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, FleetStatusBars,
    ::testing::Values(BarCase{"Full", 100, 40, 150, 400, 20, 10, 10, 10},
                      BarCase{"Least", 1, 1, 1, 1, 1, 1, 1, 1},
                      BarCase{"Half", 50, 20, 75, 200, 10, 5, 5, 5},
                      BarCase{"StrengthStopsAtTwenty", 250, 40, 150, 400, 20, 10, 10, 10},
                      // Grown rowers run on to column 61; the fatigue bar covers 60 and 61.
                      BarCase{"RowersOverwrittenFromColumnSixty", 100, 40, 200, 400, 20, 10, 11,
                              10},
                      BarCase{"MarinesPastFull", 100, 60, 150, 400, 20, 11, 10, 10},
                      // A huge value stops at the row's end; the speed covers it from 72.
                      BarCase{"FatigueUnderTheSpeed", 100, 40, 150, 32000, 20, 10, 10, 12}),
    testing::CaseName{});

// Only Sparta's values are raised, yet the bars of the ship on row 4 halve: strength 100 of 200
// gives 10 of 20 cells, marines 40 of 80 give 5 of 10.
TEST(FleetStatus, FullValuesAreTheLargerSides) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.sideAttribute[record::kSparta][Attribute::Strength] = 200;
  rec.sideAttribute[record::kSparta][Attribute::Marines] = 80;
  BlockSpriteBattle rig("", std::move(rec));
  testing::runToKeyWait([&] { showFleetStatus(rig.battle); });
  EXPECT_EQ(barLength(rig.con.screen(), 4, 17, 0x0E), 10);
  EXPECT_EQ(barLength(rig.con.screen(), 4, 38, 0x0B), 5);
}

TEST(FleetStatus, CapturedShipShowsItsFateAndNoBars) {
  BlockSpriteBattle rig("", midBattle());
  testing::runToKeyWait([&] { showFleetStatus(rig.battle); });
  const console::ScreenState& screen = rig.con.screen();
  EXPECT_EQ(testing::screenRow(screen, 5).substr(0, 10), "Velcora 2 ");
  // Screen columns count from 1 and substr from 0, so position 71 is column 72, where the fate
  // takes the place of the speed.
  EXPECT_EQ(testing::screenRow(screen, 5).substr(71, 8), "captured");
  for (int column = 11; column < 72; ++column) EXPECT_EQ(charAt(screen, 5, column), ' ');
  // Row 16 is ship 12, which midBattle sank.
  EXPECT_EQ(testing::screenRow(screen, 16).substr(71, 4), "sank");
}

TEST(FleetStatus, KeyReturnsToTheTacticalMapWithEventsLive) {
  BlockSpriteBattle rig("x", midBattle());
  // The events are turned off first, so they can be enabled at the end only if the display itself
  // did it.
  disableKeyEvents(rig.con);
  showFleetStatus(rig.battle);
  EXPECT_EQ(rig.con.screen().mode, console::ScreenMode::Graphics);
  testing::expectAllEventsEnabled(rig.con);
}

TEST(FinalReport, RedPromptThenTheBattleEnds) {
  record::BattleRecord rec = midBattle();
  // The probe has no key and stops with the report still on the screen, where the prompt can be
  // read. A second battle from the same record gets a key and runs on to the end.
  BlockSpriteBattle probe("", rec);
  // A battleOver of -1 turns the fleet status display into the final report.
  probe.battle.state.battleOver = -1;
  testing::runToKeyWait([&] { showFleetStatus(probe.battle); });
  EXPECT_EQ(testing::screenRow(probe.con.screen(), 23).substr(2, 41),
            "Final report of status.  Press any key...");
  EXPECT_EQ(attributeAt(probe.con.screen(), 23, 3), 0x04);

  BlockSpriteBattle rig("x", rec);
  rig.battle.state.battleOver = -1;
  EXPECT_THROW(showFleetStatus(rig.battle), BattleEnded);
}

TEST(FinalReport, TheResultsAreWrittenBeforeItsKeyWait) {
  // Closing the window at the final report loses nothing: the battle's results are in the file.
  BlockSpriteBattle rig("close", midBattle());
  // The "close" in the script closes the window at the report's key wait, which surfaces as
  // ProgramExit. The results must therefore have been written before the wait began.
  rig.battle.state.battleOver = -1;
  try {
    showFleetStatus(rig.battle);
    ADD_FAILURE() << "the final report did not wait for its key";
  } catch (const console::ProgramExit& exit) {
    EXPECT_EQ(exit.message, "window closed");
  }
  // The expected text is formatted from the battle's own record, so the test holds whatever
  // figures the fixture has.
  EXPECT_EQ(fixtures::readFile(rig.dir() / "RESULTS.dat"),
            record::formatResults(record::resultsOf(rig.rec)));
}

TEST(FinalReport, AFailedWriteIsReportedAfterItsKeyAsBefore) {
  // The x answers the report's wait; the Enter is there for the error message that follows.
  BlockSpriteBattle rig("x Enter", midBattle());
  rig.battle.state.battleOver = -1;
  // The folder does not exist, so the results cannot be written there.
  rig.battle.gameDir = files::GameDir(rig.dir() / "no such directory");
  try {
    showFleetStatus(rig.battle);
    ADD_FAILURE() << "the battle did not end";
  } catch (const BattleEnded& ended) {
    // BattleEnded is thrown even so, and its flag tells the catcher that there is no results file.
    EXPECT_FALSE(ended.resultsWritten);
  }
  EXPECT_EQ(testing::screenRow(rig.con.screen(), 24).substr(0, 6), "Error ");
}

}  // namespace
}  // namespace zod::battle
