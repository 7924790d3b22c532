// Whole runs of the results program on the headless console, from the files the battle program
// and the set-up program leave in a fresh game directory.
#include <gtest/gtest.h>

#include <memory>

#include "results/results_program.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::CaseName;
using testing::DatedConsole;
using testing::ResultsFileFields;
using testing::resultsFileText;
using testing::runProgram;
using testing::SundavorRun;

using Tones = std::vector<fixtures::LoggedTone>;
const Tones kClosingPause = {{32000, 20}, {32000, 1}};

class Sundavor : public testing::GameDirTest {
 protected:
  // The sound log lies beside the game directory, not in it.
  std::string tonesLog() const { return dir_.string() + ".tones"; }
  SundavorRun run(const std::string& keys) {
    rig_ = std::make_unique<DatedConsole>(keys, tonesLog());
    return runProgram(*rig_, dir_);
  }
  void TearDown() override {
    rig_.reset();
    std::filesystem::remove(tonesLog());
    GameDirTest::TearDown();
  }
  std::string row(int r) const { return rig_->row(r); }
  Tones tones() { return rig_->tones(); }

  std::unique_ptr<DatedConsole> rig_;
};

std::string campaignLine(const char* line) {
  return std::string(line) + "\r\n";
}

ResultsFileFields campaignBattle(int stage) {
  ResultsFileFields fields;
  fields.stage = stage;
  fields.score1 = 500;
  fields.score2 = 100;
  // 6 and 5 at the start; 1 sunk, 1 aground and 4 in play for Athens; 2 Spartans captured.
  fields.tallies = {{{6, 5}, {1, 3}, {1, 0}, {4, 0}, {0, 0}, {0, 2}}};
  return fields;
}

TEST_F(Sundavor, SingleBattleShowsTheWinnerThenTheTableThenAsksToPlayAgain) {
  put("RESULTS.dat", resultsFileText({}));
  EXPECT_TRUE(run("").ranOut);  // at the winner screen
  EXPECT_EQ(row(4), std::string(" Battle:  The Bay of Salamis"));
  EXPECT_EQ(row(18).substr(10), "Athens won by 75");

  EXPECT_TRUE(run("Space").ranOut);  // at the name prompt
  EXPECT_EQ(row(23), "Name for new high score?");

  EXPECT_TRUE(run("Space B o b Enter x").ranOut);  // at the closing question
  EXPECT_EQ(row(5), "    Play again? (y/n)");
  for (int r : {1, 9, 23, 24}) EXPECT_EQ(row(r), "") << r;
}

TEST_F(Sundavor, NoEndsTheGameWithoutTouchingTheCampaign) {
  put("RESULTS.dat", resultsFileText({}));
  const SundavorRun done = run("Space B o b Enter x n");
  ASSERT_FALSE(done.ranOut);
  EXPECT_EQ(done.next, app::ProgramId::End);
  EXPECT_EQ(listing(), (std::vector<std::string>{"RESULTS.dat", "vel.sts"}));
  EXPECT_EQ(get("vel.sts")->substr(0, 12), "Bob         ");
  EXPECT_EQ(get("RESULTS.dat"), resultsFileText({}));
  // No campaign message, so no pause after it; the game leaves on the 80-column screen.
  EXPECT_EQ(tones(), Tones{});
  EXPECT_EQ(rig_->con.screen().columns, 80);
  EXPECT_EQ(row(5), "");
}

TEST_F(Sundavor, YesGoesBackToTheSetUpProgram) {
  for (const char* yes : {"y", "Y"}) {
    put("RESULTS.dat", resultsFileText({}));
    const SundavorRun done = run(std::string("Space B o b Enter x ") + yes);
    EXPECT_EQ(done.next, app::ProgramId::Setup) << yes;
    EXPECT_EQ(row(5), "") << yes;
  }
}

TEST_F(Sundavor, CampaignBattleIsBookedBeforeTheRecapWaits) {
  put("RESULTS.dat", resultsFileText(campaignBattle(10)));
  put("campaign.dat", campaignLine(" 1000  10  6  0  16  0  3  2  10 "));
  // Stopped at the recap: the numbers are shown and the file already holds them.
  EXPECT_TRUE(run("Space B o b Enter x").ranOut);
  EXPECT_EQ(row(10).substr(6), " 5");
  EXPECT_EQ(row(12).substr(6), " 2");
  // 1000, less 20 x 2 + 200 for the ship aground, plus the score of 500.
  EXPECT_EQ(row(14).substr(6), " 1260 points for refit");
  EXPECT_EQ(row(24).substr(19), "Press any key...");
  // The recap's colour is set before its screen switch, which starts it in 7 on 0 again.
  EXPECT_EQ(rig_->foreground(14, 8), 7);
  EXPECT_EQ(rig_->foreground(24, 20), 15);
  EXPECT_EQ(get("campaign.dat"), campaignLine(" 1260  11  5  2  16  0  3  2  10 "));
  std::filesystem::remove(dir_ / "vel.sts");
  put("campaign.dat", campaignLine(" 1000  10  6  0  16  0  3  2  10 "));

  const SundavorRun done = run("Space B o b Enter x Space n");
  EXPECT_EQ(done.next, app::ProgramId::End);
  EXPECT_EQ(get("campaign.dat"), campaignLine(" 1260  11  5  2  16  0  3  2  10 "));
  // The campaign table, with the campaign's speed and difficulty.
  const std::string scores = *get("vel.sts");
  ASSERT_EQ(scores.size(), 30u * 32u);
  EXPECT_EQ(scores.substr(800, 12), "Bob         ");
  EXPECT_EQ(scores.substr(822, 4), std::string("\x03\x00\x02\x00", 4));
  // "Current campaign saved for future play." and its pause.
  EXPECT_EQ(tones(), kClosingPause);
}

TEST_F(Sundavor, TheClosingMessageFollowsACampaignBattle) {
  put("RESULTS.dat", resultsFileText(campaignBattle(11)));
  put("campaign.dat", campaignLine(" 1000  11  6  0  16  0  3  2  10 "));
  run("Space B o b Enter x Space n");
  EXPECT_EQ(tones(), kClosingPause);
}

struct StageCase {
  const char* name;
  int stage;
  const char* campaignAfter;  // empty: as it was
  const char* row16;
};

class CampaignStage : public Sundavor, public ::testing::WithParamInterface<StageCase> {};

TEST_P(CampaignStage, DecidesTheRecap) {
  const StageCase& c = GetParam();
  ResultsFileFields fields;
  fields.stage = 10;                  // the campaign file's stage counts
  fields.score1 = fields.score2 = 0;  // a draw: the table takes no entry, no name is asked
  fields.tallies = {{{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, 0}}};
  put("RESULTS.dat", resultsFileText(fields));
  // No ships and no points left: only a completed campaign escapes the resources test.
  const std::string before =
      campaignLine((" 0  " + std::to_string(c.stage) + "  0  0  16  1  4  3  10 ").c_str());
  put("campaign.dat", before);
  const bool recap = *c.campaignAfter != '\0';
  EXPECT_TRUE(run("Space x").ranOut);  // at the recap's key, or past it at the closing question
  EXPECT_EQ(row(16), c.row16);
  put("campaign.dat", before);
  const SundavorRun done = run(recap ? "Space x Space n" : "Space x n");
  EXPECT_EQ(done.next, app::ProgramId::End);
  EXPECT_EQ(get("campaign.dat"), recap ? campaignLine(c.campaignAfter) : before);
  EXPECT_EQ(tones(), recap ? kClosingPause : Tones{});
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CampaignStage,
    ::testing::Values(
        StageCase{"FourthBattleCompletesTheCampaign", 13, " 0  14  0  0  16  1  4  3  10 ",
                  "    You've completed the campaign"},
        StageCase{"AfterTheCampaignStillARecap", 14, " 0  15  0  0  16  1  4  3  10 ",
                  "    You've completed the campaign"},
        // Past the campaign's end a battle counts as a single one: no recap, no message.
        StageCase{"StageFifteenHasNoRecap", 15, "", ""}),
    CaseName());

// A drawn campaign battle that cost Athens both its ships and took no prize: the points alone
// decide whether the campaign goes on.
class Resources : public Sundavor {
 protected:
  void SetUp() override {
    Sundavor::SetUp();
    ResultsFileFields fields = campaignBattle(10);
    fields.score1 = fields.score2 = 0;
    fields.tallies = {{{2, 2}, {2, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0}}};
    put("RESULTS.dat", resultsFileText(fields));
  }
};

TEST_F(Resources, TooFewEndTheCampaignAndTheGame) {
  put("campaign.dat", campaignLine(" 1500  11  2  0  16  0  3  3  10 "));
  const SundavorRun done = run("Space x");  // no key at the recap, no closing question
  ASSERT_FALSE(done.ranOut);
  EXPECT_EQ(done.next, app::ProgramId::End);
  EXPECT_EQ(get("campaign.dat"), "");
  EXPECT_EQ(tones(), (Tones{{32000, 60}, {32000, 1}}));
  EXPECT_EQ(rig_->con.screen().columns, 80);
}

TEST_F(Resources, TwoThousandPointsAloneLetTheCampaignGoOn) {
  put("campaign.dat", campaignLine(" 2000  11  2  0  16  0  3  3  10 "));
  EXPECT_EQ(run("Space x Space n").next, app::ProgramId::End);
  EXPECT_EQ(get("campaign.dat"), campaignLine(" 2000  12  0  0  16  0  3  3  10 "));
}

struct UnreadableCase {
  const char* name;
  std::string results;   // empty: no results file
  std::string campaign;  // empty: no campaign file
  const char* message;   // on row 5
};

class UnreadableFiles : public Sundavor, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFiles, AreToldNothingIsWrittenAndTheGameAsksToPlayAgain) {
  const UnreadableCase& c = GetParam();
  if (!c.results.empty()) put("RESULTS.dat", c.results);
  if (!c.campaign.empty()) put("campaign.dat", c.campaign);
  const std::vector<std::string> before = listing();
  EXPECT_TRUE(run("").ranOut);
  EXPECT_EQ(row(3), "The battle's results cannot be read:");
  EXPECT_EQ(rig_->rows(5, 6).substr(0, std::string(c.message).size()), c.message);
  EXPECT_EQ(row(24).substr(19), "Press any key...");

  EXPECT_TRUE(run("Space").ranOut);
  EXPECT_EQ(row(5), "    Play again? (y/n)");
  const SundavorRun done = run("Space n");
  EXPECT_EQ(done.next, app::ProgramId::End);
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(get("campaign.dat"),
            c.campaign.empty() ? std::nullopt : std::optional<std::string>(c.campaign));
  // Nothing was booked, so there is no campaign to speak of.
  EXPECT_EQ(tones(), Tones{});
}

std::string firstLines(int lines) {
  const std::string text = resultsFileText(campaignBattle(10));
  std::size_t at = 0;
  for (int i = 0; i < lines; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(0, at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFiles,
    ::testing::Values(
        UnreadableCase{"NoResultsFile", "", "", "results.dat is missing"},
        UnreadableCase{"ShortResultsFile", firstLines(7), "", "results.dat: line 8, item 13"},
        UnreadableCase{"EmptyResultsFile", "\r\n", "", "results.dat: line 2, item 2"},
        UnreadableCase{"NoCampaignFileAfterACampaignBattle", resultsFileText(campaignBattle(10)),
                       "", "after a campaign battle: campaign.dat is missing"},
        UnreadableCase{"ShortCampaignFile", resultsFileText(campaignBattle(12)),
                       " 1000  12  6  0 \r\n", "after a campaign battle: campaign.dat: line 2"}),
    CaseName());

}  // namespace
}  // namespace zod::results
