#include "results/results_program.h"

#include <optional>

#include "common/console/silent_pause.h"
#include "results/campaign_recap.h"
#include "results/high_scores.h"
#include "results/screen_helpers.h"
#include "results/winner_screen.h"

namespace zod::results {
namespace {

// A battle fought after the campaign was completed counts as a single battle from here on.
constexpr int kPastCampaignStage = 1;

// Nothing can be booked from results that cannot be read: the player is told, no file is
// written, and the game goes on to its closing question.
void showUnreadableResults(console::Console& con, const std::string& error) {
  con.textScreen(40);
  con.textColour(kLightRed, 0);
  con.locate(3, 1);
  con.print("The battle's results cannot be read:");
  con.locate(5, 1);
  con.print(error);
  con.newLine();
  con.newLine();
  con.print("Nothing has been recorded.");
  con.textColour(15, 0);
  con.locate(24, 20);
  con.print("Press any key...");
  con.waitKey();
}

app::ProgramId askPlayAgain(console::Console& con, int campaignStage) {
  con.clear();
  con.locate(5, 5);
  con.print("Play again? (y/n)");
  const std::string key = con.waitKey();
  if (key == "y" || key == "Y") {
    con.clear();
    return app::ProgramId::Setup;
  }
  if (campaignStage >= record::kFirstCampaignStage) {
    con.locate(10, 2);
    con.print("Current campaign saved for");
    con.locate(11, 2);
    con.print("future play.");
    console::silentPause(con, 20);
  }
  con.textScreen(80);
  con.clear();
  return app::ProgramId::End;
}

}  // namespace

bool readResults(const files::GameDir& dir, ResultsState& state, std::string& error) {
  if (!record::readResultsFile(dir, state.battle, error)) return false;
  state.campaignStage = state.battle.campaignStage;
  if (state.campaignStage == 0) return true;
  // The campaign file knows the campaign's stage better than the battle did.
  if (record::readCampaignFile(dir, state.campaign, error) != record::CampaignRead::Read) {
    error = "after a campaign battle: " + error;
    return false;
  }
  state.campaignStage = state.campaign.stage;
  return true;
}

app::ProgramId runSundavor(app::Session& session) {
  console::Console& con = session.console;
  const files::GameDir dir(session.options.gameDir);
  ResultsState state;
  std::string error;
  if (session.battleLeftNoResults) {
    session.battleLeftNoResults = false;
    showUnreadableResults(con, session.noResultsReason.empty() ? "the battle could not write them."
                                                               : session.noResultsReason);
    return askPlayAgain(con, 0);
  }
  if (!readResults(dir, state, error)) {
    showUnreadableResults(con, error);
    return askPlayAgain(con, 0);
  }
  // A campaign battle is booked before the first key is awaited: from the winner screen on, the
  // player has seen the battle as done, and a window closed at any prompt must not undo it.
  std::optional<Booking> booking;
  if (state.campaignStage >= record::kFirstCampaignStage &&
      state.campaignStage <= kCampaignCompletedStage) {
    booking = bookCampaignBattle(dir, state.campaign, state.battle);
  }
  showWinner(con, dir.root(), state.battle);
  showHighScores(
      con, dir,
      {state.battle.scenarioTitle, state.campaignStage, record::battleMargin(state.battle),
       state.campaign.speedOfPlay, state.campaign.difficulty});
  if (booking) {
    if (runCampaignRecap(con, dir.root(), *booking) == RecapEnd::CampaignOver) {
      return app::ProgramId::End;
    }
    state.campaignStage = booking->after.stage;
  } else if (state.campaignStage > kCampaignCompletedStage) {
    state.campaignStage = kPastCampaignStage;
  }
  return askPlayAgain(con, state.campaignStage);
}

}  // namespace zod::results
