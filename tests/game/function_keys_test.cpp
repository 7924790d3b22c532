// The battle's function keys pressed in play, in a single battle of scenario 1 fought to its end:
// the screens they show, the battle they leave as it was, surrender and the abort key.
#include <gtest/gtest.h>

#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

const std::string kStart = singleBattleStart("1");

struct DisplayKey {
  const char* name;
  const char* keys;   // pressed in the first turn, the answer to the screen included
  const char* shown;  // on the screen while it waits for that answer
  int row;            // where
  friend void PrintTo(const DisplayKey& c, std::ostream* out) { *out << c.name; }
};

class DisplayKeyTest : public GameTest, public ::testing::WithParamInterface<DisplayKey> {};

// A key that only shows something leaves the battle to run as it would have: the same results.
TEST_P(DisplayKeyTest, ShowsItsScreenAndLeavesTheBattleAsItWas) {
  const DisplayKey& c = GetParam();
  ASSERT_EQ(play(kStart + singleBattleEnd()).status, 0);
  const std::string untouched = readFile(file("RESULTS.dat"));
  std::filesystem::remove(file("RESULTS.dat"));
  std::filesystem::remove(file("vel.sts"));

  const Play run = play(kStart + " " + c.keys + singleBattleEnd());
  EXPECT_EQ(run.status, 0);
  // The dump before the screen's answer, the key after the function key.
  const std::string shown = run.dump(keyCount(kStart) + 2);
  EXPECT_NE(dumpRow(shown, c.row).find(c.shown), std::string::npos) << shown;
  EXPECT_EQ(readFile(file("RESULTS.dat")), untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayKeyTest,
    ::testing::Values(DisplayKey{"F1Help", "F1 Enter", "Function key commands", 1},
                      DisplayKey{"F1HelpNamesTheAbortKey", "F1 Enter", "f10:  Abort (Press twice)",
                                 15},
                      DisplayKey{"F3AsksForAShip", "F3 1", "Which ship for map center?", 24},
                      DisplayKey{"F4StrategicMap", "F4 Enter", "Strategic map", 24},
                      DisplayKey{"F9FleetStatus", "F9 Enter", "F L E E T   S T A T U S", 1},
                      DisplayKey{"F9FleetStatusWaits", "F9 Enter", "Press any key to continue", 23},
                      // F2 shows the ship numbers for a moment; F5, F6 and F8 do nothing.
                      DisplayKey{"F2F5F6F8", "F2 F5 F6 F8", "Movement phase", 25}),
    [](const auto& param) { return std::string(param.param.name); });

class BattleKeysTest : public GameTest {};

TEST_F(BattleKeysTest, HelpGoesBackToTheTacticalMap) {
  // F2 comes at once when the battle runs again, and once more in a later turn: the dumps
  // before them show the map, the text rows empty, and then the phase name back on row 25.
  const Play run = play(kStart + " F1 Enter F2 wait:60 F2" + singleBattleEnd());
  EXPECT_EQ(run.status, 0);
  const int help = keyCount(kStart) + 2;
  const std::string back = run.dump(help + 1);
  EXPECT_EQ(back.find_first_not_of(" \n"), std::string::npos) << back;
  EXPECT_NE(run.picture(help + 1), run.picture(help));
  EXPECT_NE(dumpRow(run.dump(help + 2), 25).find("Movement phase"), std::string::npos)
      << run.dump(help + 2);
}

// F7 answered "n" goes on with the battle; asked again and answered "y", every Athens ship still
// afloat is given up and the battle ends lost.
TEST_F(BattleKeysTest, SurrenderRefusedThenGiven) {
  const Play run = play(kStart + " F7 n F7 y" + singleBattleEnd());
  EXPECT_EQ(run.status, 0);
  const int first = keyCount(kStart) + 2;  // before "n"
  EXPECT_NE(dumpRow(run.dump(first), 23).find("Do you surrender? (y/n)"), std::string::npos)
      << run.dump(first);
  EXPECT_NE(dumpRow(run.dump(first + 2), 23).find("Do you surrender? (y/n)"), std::string::npos)
      << run.dump(first + 2);

  const int report = run.findDump("Final report of status.");
  const int winner = run.findDump("won by", report);
  ASSERT_GT(report, 0);
  // Given up in the first turn, before any ship was lost: all six.
  expectResultsMatchScreens(readFile(file("RESULTS.dat")), run.dump(report), run.dump(winner), 6);
  const record::BattleResults res = results();
  const auto& tally = res.lossTally;
  EXPECT_EQ(tally[4][1], 0) << "no Athens ship left in play";
  EXPECT_EQ(tally[2][1], 6);
  EXPECT_EQ(tally[6][1], 0);
  EXPECT_GT(tally[4][2], 0) << "Sparta still has its ships";
  EXPECT_NE(dumpRow(run.dump(winner), 18).find("Sparta won by"), std::string::npos);
}

// F10 twice within one turn ends the game at once: no results, no winner, no closing question.
struct AbortCase {
  const char* name;
  const char* keys;
  friend void PrintTo(const AbortCase& c, std::ostream* out) { *out << c.name; }
};

class AbortKeyTest : public GameTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortKeyTest, TwoPressesInOneTurnEndTheGame) {
  const Play run = play(kStart + " " + GetParam().keys);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(exists("RESULTS.dat"));
  EXPECT_FALSE(exists("vel.sts"));
  EXPECT_EQ(run.findDump("won by"), 0);
  EXPECT_EQ(run.findDump("Play again?"), 0);
  // The screen is left cleared.
  EXPECT_EQ(run.lastDump().find_first_not_of(" \n"), std::string::npos) << run.lastDump();
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AbortKeyTest,
    ::testing::Values(AbortCase{"WhileTheShipsMove", "F10 F10"},
                      AbortCase{"LaterInTheBattle", "wait:300 F10 F10"},
                      // The other keys are off during the question; the abort key is not.
                      AbortCase{"DuringTheSurrenderQuestion", "F7 F10 F10"},
                      AbortCase{"DuringTheFleetStatus", "F9 F10 F10"}),
    [](const auto& param) { return std::string(param.param.name); });

// One press a turn is forgotten at the next turn: the battle goes on to its end.
TEST_F(BattleKeysTest, OneAbortPressInEachOfTwoTurnsDoesNothing) {
  // A turn of scenario 1 at speed 5 is far shorter than the wait between the presses.
  const Play run = play(kStart + " F10 wait:1000 F10" + singleBattleEnd());
  EXPECT_EQ(run.status, 0);
  EXPECT_GT(run.findDump("Final report of status."), 0);
  EXPECT_TRUE(exists("RESULTS.dat"));
  EXPECT_GT(run.findDump("Play again?"), 0);
}

}  // namespace
}  // namespace zod::game_test
