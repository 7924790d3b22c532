// The window closed at each prompt of the results program after a campaign battle: whatever the
// player has been shown as done (the battle booked, a high score entered or cleared) is already in
// the files, and nothing else has changed.
#include <gtest/gtest.h>

#include "common/app/options.h"
#include "common/app/session.h"
#include "results/results_program.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::CaseName;
using testing::DatedConsole;
using testing::ResultsFileFields;
using testing::resultsFileText;

std::string line(const std::string& values) {
  return values + "\r\n";
}

// Athens won 500 to 100 at the campaign's first battle: 1 ship sunk, 1 aground, 4 in play, and two
// Spartans captured. The margin of 400 enters the empty campaign table and asks for a name.
ResultsFileFields wonBattle() {
  ResultsFileFields fields;
  fields.stage = 10;
  fields.score1 = 500;
  fields.score2 = 100;
  fields.tallies = {{{6, 5}, {1, 3}, {1, 0}, {4, 0}, {0, 0}, {0, 2}}};
  return fields;
}

// A draw that cost Athens both its ships: no name asked, and 1500 points cannot go on.
ResultsFileFields ruinousDraw() {
  ResultsFileFields fields;
  fields.stage = 11;
  fields.score1 = fields.score2 = 0;
  fields.tallies = {{{2, 2}, {2, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0}}};
  return fields;
}

const std::string kBefore = line(" 1000  10  6  0  16  0  3  2  10 ");
// 1000, less 20 x 2 + 200 for the ship aground, plus the score of 500.
const std::string kBooked = line(" 1260  11  5  2  16  0  3  2  10 ");

enum class Scores { None, Bob, Cleared };

struct ClosedCase {
  const char* name;
  ResultsFileFields results;
  std::string campaignBefore;
  const char* keys;   // pressed before the window is closed
  const char* shown;  // on the screen when it is closed: the prompt it was closed at
  std::string campaignAfter;
  Scores scores;  // the campaign table of vel.sts afterwards
};

class ClosedWindow : public testing::GameDirTest,
                     public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedWindow, LosesNothingThePlayerWasShownAsDone) {
  const ClosedCase& c = GetParam();
  put("RESULTS.dat", resultsFileText(c.results));
  put("campaign.dat", c.campaignBefore);
  DatedConsole rig(std::string(c.keys) + " close");
  app::Options options;
  options.gameDir = dir_.string();
  app::Session session{rig.con, options, std::nullopt};
  try {
    runSundavor(session);
    ADD_FAILURE() << "the program ended before the window was closed";
  } catch (const console::ProgramExit& exit) {
    EXPECT_EQ(exit.message, "window closed");
  }
  EXPECT_NE(rig.rows(1, 25).find(c.shown), std::string::npos) << rig.rows(1, 25);

  EXPECT_EQ(get("campaign.dat"), c.campaignAfter);
  const std::optional<std::string> scores = get("vel.sts");
  if (c.scores == Scores::None) {
    EXPECT_EQ(scores, std::nullopt);
    return;
  }
  ASSERT_TRUE(scores.has_value());
  ASSERT_EQ(scores->size(), 30u * 32u);
  // Slot 1 of the campaign table is record 26.
  const std::string slot1 = scores->substr(25 * 32, 30);
  if (c.scores == Scores::Bob) {
    EXPECT_EQ(slot1.substr(0, 22), "Bob         03-15-1987");
  } else {
    EXPECT_EQ(slot1, std::string(22, ' ') + std::string(8, '\0'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, ClosedWindow,
    ::testing::Values(
        ClosedCase{"AtTheWinner", wonBattle(), kBefore, "", "won by", kBooked, Scores::None},
        ClosedCase{"AtTheNamePrompt", wonBattle(), kBefore, "Space", "Name for new high score?",
                   kBooked, Scores::None},
        ClosedCase{"HalfWayThroughTheName", wonBattle(), kBefore, "Space B o",
                   "Name for new high score? Bo", kBooked, Scores::None},
        ClosedCase{"AtTheOfferToClear", wonBattle(), kBefore, "Space B o b Enter",
                   "Press any key to continue", kBooked, Scores::Bob},
        ClosedCase{"AtTheClearingQuestion", wonBattle(), kBefore, "Space B o b Enter c",
                   "Do you really want to do that?", kBooked, Scores::Bob},
        ClosedCase{"AfterClearingWasDeclined", wonBattle(), kBefore, "Space B o b Enter c n",
                   "High score file stays the same", kBooked, Scores::Bob},
        ClosedCase{"AtTheRecapAfterClearing", wonBattle(), kBefore, "Space B o b Enter c y",
                   "Press any key...", kBooked, Scores::Cleared},
        ClosedCase{"AtTheRecap", wonBattle(), kBefore, "Space B o b Enter x", "Press any key...",
                   kBooked, Scores::Bob},
        ClosedCase{"AtPlayAgain", wonBattle(), kBefore, "Space B o b Enter x Space",
                   "Play again? (y/n)", kBooked, Scores::Bob},
        ClosedCase{"AtTheFarewell", wonBattle(), kBefore, "Space B o b Enter x Space n",
                   "Current campaign saved for", kBooked, Scores::Bob},
        // A campaign out of resources is over from the winner screen on: its file is empty.
        ClosedCase{"AtTheWinnerOfALostCampaign", ruinousDraw(),
                   line(" 1500  11  2  0  16  0  3  3  10 "), "", "won by", "", Scores::None},
        ClosedCase{"AtTheEndOfALostCampaign", ruinousDraw(),
                   line(" 1500  11  2  0  16  0  3  3  10 "), "Space x", "Too few resources", "",
                   Scores::None}),
    CaseName());

}  // namespace
}  // namespace zod::results
