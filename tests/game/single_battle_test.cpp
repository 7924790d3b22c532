// A single battle of each scenario, from the title screen to "Play again? (y/n)" answered no: the
// battle runs to its end without orders, the results file agrees with the final report and the
// winner screen, and the new entry goes into an empty high-score table.
#include <gtest/gtest.h>

#include "common/record/high_score_file.h"
#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

struct SingleBattle {
  const char* name;
  const char* menuKey;     // scenario digit at the main menu
  const char* fleetSizes;  // the two answers scenario 0 asks for, else empty
  int athensShips;
  int spartaShips;
  // Left alone, some battles never end (the last ships circle for ever); each scenario's seed is
  // one whose battle ends.
  std::uint32_t seed = 5;
  friend void PrintTo(const SingleBattle& c, std::ostream* out) { *out << c.name; }
};

class SingleBattleTest : public GameTest, public ::testing::WithParamInterface<SingleBattle> {};

TEST_P(SingleBattleTest, FromTheTitleToTheClosingQuestion) {
  const SingleBattle& c = GetParam();
  const Play run = play(singleBattleStart(c.menuKey, c.fleetSizes) + singleBattleEnd(), c.seed);
  EXPECT_EQ(run.status, 0);

  const int report = run.findDump("Final report of status.");
  const int winner = run.findDump("won by", report);
  ASSERT_GT(report, 0) << "the battle never reached its final report:\n" << run.lastDump();
  ASSERT_GT(winner, 0);
  expectResultsMatchScreens(readFile(file("RESULTS.dat")), run.dump(report), run.dump(winner));
  const record::BattleResults res = results();
  EXPECT_EQ(res.campaignStage, 0);
  EXPECT_EQ(res.lossTally[1][1], c.athensShips);
  EXPECT_EQ(res.lossTally[1][2], c.spartaShips);
  // One side has no ship left in play.
  EXPECT_TRUE(res.lossTally[4][1] == 0 || res.lossTally[4][2] == 0);

  // The high-score table: asked for a name, the entry in slot 1 of the single-battle table.
  const int named = run.findDump("Name for new high score?", winner);
  ASSERT_GT(named, 0);
  const int table = run.findDump("Enter 'c' to clear all scores", named);
  ASSERT_GT(table, 0);
  EXPECT_EQ(dumpRow(run.dump(table), 9).substr(0, 6), "1 Alex");
  const std::string scores = readFile(file(record::kHighScoreFileName));
  EXPECT_EQ(scores.size(), 5 * record::kRecordBytes) << "a new file holds the five records";
  const record::HighScoreEntry first = record::readRecord(scores, 1);
  EXPECT_EQ(first.name, "Alex        ");
  EXPECT_EQ(first.score, res.sideScore[1] - res.sideScore[2]);
  EXPECT_EQ(first.speedOfPlay, 0);
  EXPECT_EQ(record::readRecord(scores, 26).score, 0);  // the campaign table untouched

  // "Play again?" answered "n": the session ends there; a single battle leaves no campaign file.
  const int closing = run.findDump("Play again? (y/n)", table);
  EXPECT_EQ(closing, run.dumpCount() - 1);
  EXPECT_EQ(run.lastDump().find("Current campaign saved"), std::string::npos);
  EXPECT_FALSE(exists("campaign.dat"));
  EXPECT_TRUE(exists("battle.rec"));
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, SingleBattleTest,
                         ::testing::Values(SingleBattle{"Scenario0ThreeAgainstFive", "0", "3 5", 3,
                                                        5},
                                           SingleBattle{"Scenario0OneAgainstOne", "0", "1 1", 1, 1},
                                           SingleBattle{"Scenario1", "1", "", 6, 6},
                                           SingleBattle{"Scenario2", "2", "", 6, 7},
                                           SingleBattle{"Scenario3", "3", "", 6, 7, 1},
                                           SingleBattle{"Scenario4", "4", "", 6, 8}),
                         [](const auto& param) { return std::string(param.param.name); });

// The options change how the battle runs, not how it ends: each scenario under other settings
// (speed of play 1 waits between movement steps, sound on plays the tunes) still reaches its end
// with results that agree with the screens.
struct Settings {
  const char* name;
  const char* keys;  // from the main menu's key to the strategic map's
  friend void PrintTo(const Settings& c, std::ostream* out) { *out << c.name; }
};

class SettingsTest : public GameTest, public ::testing::WithParamInterface<Settings> {};

TEST_P(SettingsTest, TheBattleStillEndsInAgreement) {
  const Play run = play(std::string("Enter ") + GetParam().keys + singleBattleEnd(), 3);
  EXPECT_EQ(run.status, 0);
  const int report = run.findDump("Final report of status.");
  ASSERT_GT(report, 0) << run.lastDump();
  expectResultsMatchScreens(readFile(file("RESULTS.dat")), run.dump(report),
                            run.dump(run.findDump("won by", report)));
}

INSTANTIATE_TEST_SUITE_P(
    Options, SettingsTest,
    ::testing::Values(Settings{"Scenario0Speed1SoundEasiest", "0 2 1 y 1 5 5 Enter"},
                      Settings{"Scenario1Speed3SoundHardest", "1 3 3 y 5 Enter"},
                      Settings{"Scenario2Speed1Hardest", "2 4 1 n 5 Enter"},
                      Settings{"Scenario3Speed5SoundEasiest", "3 5 5 y 1 Enter"},
                      Settings{"Scenario4Speed2Sound", "4 6 2 y 2 Enter"}),
    [](const auto& param) { return std::string(param.param.name); });

// With the high-score tables full of unbeatable scores: final report, winner, table, then the
// closing question.
const std::string kEndWithoutName = std::string(" ") + kThroughTheBattle + " Enter Enter Space";

// "y" at the closing question starts the set-up program afresh: the second battle of a session is
// the battle a fresh run fights.
TEST_F(GameTest, PlayAgainStartsTheNextBattleAfresh) {
  fillHighScores();
  const std::string second = singleBattleStart("1") + kEndWithoutName + " n";
  const Play run = play(singleBattleStart("0", "1 1") + kEndWithoutName + " y " + second);
  EXPECT_EQ(run.status, 0);
  const int closing = run.findDump("Play again? (y/n)");
  ASSERT_GT(closing, 0);
  EXPECT_NE(run.dump(closing + 1).find("Z O D !"), std::string::npos) << run.dump(closing + 1);
  EXPECT_GT(run.findDump("Play again? (y/n)", closing + 1), closing);
  const std::string inSession = readFile(file("RESULTS.dat"));
  EXPECT_EQ(results().scenarioTitle, "Naupactus, 429 BC");

  dir_ /= "fresh";
  std::filesystem::create_directories(dir_);
  fillHighScores();
  // The session's second battle draws from the second battle seed; a fresh run given that seed
  // fights the same battle.
  ASSERT_EQ(play(second, app::battleSeed(5, 1)).status, 0);
  EXPECT_EQ(readFile(file("RESULTS.dat")), inSession);
}

// "C" on a campaign whose first battle was never booked (stage 10) shows the menu again; a single
// battle chosen then carries that stage, and the results program books it into the campaign.
TEST_F(GameTest, SingleBattleAfterContinuingAtStage10IsBookedToTheCampaign) {
  fillHighScores();
  put("campaign.dat", " 0  10  6  0  16  0  5  3  0 \r\n");
  // Then scenario 1 as singleBattleStart gives it; the recap's key; "n".
  const Play run = play("Enter wait:50 C wait:50 1 1 5 n 3 Enter" + kEndWithoutName + " Enter n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(results().campaignStage, 10);
  EXPECT_GT(run.findDump("points for refit"), 0);
  EXPECT_EQ(campaign().stage, 11);
}

}  // namespace
}  // namespace zod::game_test
