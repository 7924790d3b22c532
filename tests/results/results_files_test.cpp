// Reading the results file and the campaign file, and writing the campaign file.
#include <gtest/gtest.h>

#include "common/record/campaign_file.h"
#include "common/record/results_file.h"
#include "results/results_program.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::GameDirTest;
using testing::ResultsFileFields;
using testing::resultsFileText;

using Tally = record::Tally;

TEST(ResultsFile, ReadsTheBattleProgramsThirteenLines) {
  ResultsFileFields fields;
  fields.side1 = "Athens, the city";  // a comma inside quotes belongs to the name
  fields.score1 = -7;
  fields.stage = 12;
  // One pair for each kind of tally, first side first. The parsed arrays are indexed by side
  // number, so the first of a pair is found at [1] and the second at [2].
  fields.tallies = {{{6, 5}, {1, 2}, {2, 0}, {3, 1}, {0, 0}, {0, 2}}};
  record::BattleResults got;
  std::string error;
  ASSERT_TRUE(record::parseResults(resultsFileText(fields), got, error)) << error;
  EXPECT_EQ(got.scenarioTitle, "The Bay of Salamis");
  EXPECT_EQ(got.sideName[1], "Athens, the city");
  EXPECT_EQ(got.sideName[2], "Sparta");
  EXPECT_EQ(got.sideScore[1], -7);
  EXPECT_EQ(got.sideScore[2], 45);
  EXPECT_EQ(got.campaignStage, 12);
  EXPECT_EQ(got.lossTally[Tally::AtStart][1], 6);
  EXPECT_EQ(got.lossTally[Tally::AtStart][2], 5);
  EXPECT_EQ(got.lossTally[Tally::SunkOrSurrendered][2], 2);
  EXPECT_EQ(got.lossTally[Tally::LeftMapOrAground][1], 2);
  EXPECT_EQ(got.lossTally[Tally::InPlay][1], 3);
  EXPECT_EQ(got.lossTally[Tally::CapturedByBoarding][2], 2);
  // The margin is the first side's score less the second's: -7 - 45 = -52.
  EXPECT_EQ(battleMargin(got), -52);
}

TEST(ResultsFile, BlanksAroundItemsAndPlainLineEndsAreAccepted) {
  record::BattleResults got;
  std::string error;
  // Six items stand on the first line and twelve tallies follow on lines of their own. Here the
  // lines end in a bare \n, and blanks stand on both sides of the commas.
  ASSERT_TRUE(record::parseResults(
      "\"T\" , \"A\" , \"S\" , 1 , 2 , 0\n1\n1\n0\n0\n0\n0\n1\n1\n0\n0\n0\n0\n", got, error))
      << error;
  EXPECT_EQ(got.sideScore[2], 2);
}

TEST(ResultsFile, MarginOfExtremeScoresDoesNotOverflow) {
  ResultsFileFields fields;
  fields.score1 = 32767;
  fields.score2 = -32768;
  record::BattleResults got;
  std::string error;
  ASSERT_TRUE(record::parseResults(resultsFileText(fields), got, error)) << error;
  // 32767 - (-32768) = 65535 does not fit in 16 bits, so the subtraction has to be done in a wider
  // type than the scores are read in.
  EXPECT_EQ(battleMargin(got), 65535);
}

struct BadResults {
  const char* name;
  std::string text;
  // A part of the message that is peculiar to the fault, so a refusal for some other reason does
  // not pass.
  const char* inMessage;
};

class DamagedResultsFile : public ::testing::TestWithParam<BadResults> {};

TEST_P(DamagedResultsFile, IsRefusedWithAMessageNamingTheFault) {
  record::BattleResults got;
  // A refused file must leave the caller's results as they were. The marker would be lost if the
  // title were stored before the rest had been checked.
  got.scenarioTitle = "untouched";
  std::string error;
  EXPECT_FALSE(record::parseResults(GetParam().text, got, error));
  EXPECT_NE(error.find("results.dat"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().inMessage), std::string::npos) << error;
  EXPECT_EQ(got.scenarioTitle, "untouched");
}

std::string cutAfterLines(int lines) {
  const std::string text = resultsFileText({});
  std::size_t at = 0;
  // The 2 steps over the \r\n, so the cut falls just behind a line end and the next line is
  // missing entirely, not broken off.
  for (int i = 0; i < lines; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(0, at);
}

// Lines count from 1, and the \r\n of the replaced line is kept, so the other lines keep their
// numbers.
std::string withLine(int line, const std::string& replacement) {
  std::string text = resultsFileText({});
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find("\r\n", at) + 2;
  return text.replace(at, text.find("\r\n", at) - at, replacement);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedResultsFile,
    ::testing::Values(BadResults{"Empty", "", "ends before"},
                      BadResults{"FirstLineOnly", cutAfterLines(1), "ends before"},
                      BadResults{"LastTallyMissing", cutAfterLines(12), "ends before"},
                      BadResults{"ScoreNotANumber", withLine(1, "\"T\",\"A\",\"S\",lots,45,0"),
                                 "not a number"},
                      BadResults{"ScoreBeyondSixteenBits",
                                 withLine(1, "\"T\",\"A\",\"S\",40000,45,0"), "outside"},
                      BadResults{"TallyNegative", withLine(5, "-1"), "outside"},
                      BadResults{"TallyAboveAFleet", withLine(13, "10"), "outside"},
                      BadResults{"UnclosedQuote", "\"The Bay\r\n", "closing quote"}),
    testing::CaseName());

class ReadingResults : public GameDirTest {
 protected:
  bool read(ResultsState& state, std::string& error) {
    // The game directory is opened anew on each call, so a test can add or replace files between
    // two reads.
    return readResults(files::GameDir(dir_), state, error);
  }
};

TEST_F(ReadingResults, FileWrittenInCapitalsIsFoundUnderItsSmallName) {
  put("RESULTS.dat", resultsFileText({}));
  ResultsState state;
  std::string error;
  ASSERT_TRUE(read(state, error)) << error;
  EXPECT_EQ(state.battle.sideScore[1], 120);
  // The default fields describe a single battle, which has stage 0.
  EXPECT_EQ(state.campaignStage, 0);
}

TEST_F(ReadingResults, SingleBattleNeverLooksAtTheCampaignFile) {
  put("RESULTS.dat", resultsFileText({}));
  // This text would be refused if it were parsed, so a successful read shows that stage 0 keeps
  // the campaign file out of it.
  put("campaign.dat", "garbage");
  ResultsState state;
  std::string error;
  ASSERT_TRUE(read(state, error)) << error;
  EXPECT_EQ(state.campaign.speedOfPlay, 0);
  EXPECT_EQ(state.campaign.difficulty, 0);
}

TEST_F(ReadingResults, CampaignFilesStageReplacesTheBattles) {
  ResultsFileFields fields;
  fields.stage = 10;
  put("RESULTS.dat", resultsFileText(fields));
  // The first two items are the points and the stage, and the last three are speed, difficulty and
  // sound level. The stage of 12 differs from the battle's 10 so that the test can tell which one
  // was used.
  put("campaign.dat", " 900  12  4  1  16  0  3  2  10 \r\n");
  ResultsState state;
  std::string error;
  ASSERT_TRUE(read(state, error)) << error;
  EXPECT_EQ(state.campaignStage, 12);
  EXPECT_EQ(state.campaign.points, 900);
  EXPECT_EQ(state.campaign.speedOfPlay, 3);
  EXPECT_EQ(state.campaign.difficulty, 2);
  EXPECT_EQ(state.campaign.soundLevel, 10);
}

TEST_F(ReadingResults, MissingFilesAreNamed) {
  ResultsState state;
  std::string error;
  EXPECT_FALSE(read(state, error));
  EXPECT_EQ(error, "results.dat is missing");

  ResultsFileFields fields;
  // Stage 11 marks a campaign battle, and only then is the campaign file needed. The results file
  // is read first, so its absence is reported before anything about the campaign.
  fields.stage = 11;
  put("RESULTS.dat", resultsFileText(fields));
  EXPECT_FALSE(read(state, error));
  EXPECT_NE(error.find("campaign.dat is missing"), std::string::npos) << error;

  put("campaign.dat", "");  // as a campaign that ran out of resources leaves it
  EXPECT_FALSE(read(state, error));
  EXPECT_NE(error.find("campaign.dat is empty"), std::string::npos) << error;

  // Three items are present, so the message has to name the fourth as the first one that could not
  // be read.
  put("campaign.dat", " 900  12  4 \r\n");
  EXPECT_FALSE(read(state, error));
  EXPECT_NE(error.find("item 4"), std::string::npos) << error;
}

}  // namespace
}  // namespace zod::results
