// The help screen of the function and cursor keys.
#include <gtest/gtest.h>

#include "battle/core/key_groups.h"
#include "battle/display/help_screen.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::attributeAt;
using testing::BlockSpriteBattle;
using testing::charAt;

// In a text attribute the high digit is the background and the low one the letter: 0x70 is black
// on white, 0x0E yellow on black.
constexpr int kYellowOnBlack = 0x0E;
constexpr int kCyanOnBlack = 0x03;

TEST(HelpScreen, ListsEveryKeyOnTheFortyColumnScreen) {
  BlockSpriteBattle rig("", fixtures::oneShipEach());
  // Without a key in the script the help screen stays up at its wait, ready to be dumped.
  testing::runToKeyWait([&] { showHelp(rig.battle); });
  const console::ScreenState& screen = rig.con.screen();
  EXPECT_EQ(screen.mode, console::ScreenMode::Text);
  EXPECT_EQ(screen.columns, 40);
  testing::expectGoldenDump(screen, "help_screen");
}

TEST(HelpScreen, KeyNamesYellowAndMeaningsCyan) {
  BlockSpriteBattle rig("", fixtures::oneShipEach());
  testing::runToKeyWait([&] { showHelp(rig.battle); });
  const console::ScreenState& screen = rig.con.screen();
  EXPECT_EQ(attributeAt(screen, 1, 5), 0x70) << "the title, black on white";
  struct Cell {
    int row, keyColumn, meaningColumn;
  };
  // A sample of rows from the different groups of keys: the names are read in column 4, 5 or 8,
  // the meanings in column 9 throughout.
  for (const Cell c :
       {Cell{3, 5, 9}, Cell{13, 5, 9}, Cell{15, 4, 9}, Cell{18, 8, 9}, Cell{24, 8, 9}}) {
    EXPECT_EQ(attributeAt(screen, c.row, c.keyColumn), kYellowOnBlack) << "row " << c.row;
    EXPECT_EQ(attributeAt(screen, c.row, c.meaningColumn), kCyanOnBlack) << "row " << c.row;
  }
  struct Arrow {
    int row, code;
  };
  // In the PC character set 24 to 27 are the arrows up, down, right and left, so the rows show
  // left, right, up and down in that order.
  for (const Arrow a : {Arrow{18, 27}, Arrow{20, 26}, Arrow{22, 24}, Arrow{24, 25}}) {
    EXPECT_EQ(charAt(screen, a.row, 8), a.code) << "row " << a.row;
  }
}

TEST(HelpScreen, KeyReturnsToTheTacticalMapWithEventsLive) {
  BlockSpriteBattle rig("x", fixtures::oneShipEach());
  enableKeyEvents(rig.con);
  showHelp(rig.battle);
  EXPECT_EQ(rig.con.screen().mode, console::ScreenMode::Graphics);
  // The help is a text screen, so the way back has to set the graphics colours again from the
  // record.
  EXPECT_EQ(rig.con.screen().graphicsBackground, rig.rec.backgroundColour);
  testing::expectAllEventsEnabled(rig.con);
}

}  // namespace
}  // namespace zod::battle
