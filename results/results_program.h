#pragma once
// sundavor, the results program: winner, campaign recap, high scores, "Play again? (y/n)".

#include "common/app/session.h"
#include "common/record/campaign_file.h"
#include "common/record/results_file.h"

namespace zod::results {

// Everything the program knows, fresh every run.
struct ResultsState {
  record::BattleResults battle;
  // Read after a battle with a non-zero stage; all zero after a single battle.
  record::CampaignValues campaign;
  // The stage the program goes by: the campaign file's once read, 1 for a battle past the
  // campaign's end, one higher once the recap has booked the battle.
  int campaignStage = 0;
};

// Reads the results file and, after a campaign battle, the campaign file. False with a message
// when either is missing, short or damaged.
bool readResults(const files::GameDir& dir, ResultsState& state, std::string& error);

app::ProgramId runSundavor(app::Session& session);

}  // namespace zod::results
