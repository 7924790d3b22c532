#pragma once
// The three programs of the game, for the session loop.

#include "battle/battle_program.h"
#include "common/app/session.h"
#include "common/record/campaign_file.h"
#include "common/record/high_score_file.h"
#include "common/record/record_file.h"
#include "common/record/results_file.h"
#include "results/results_program.h"
#include "setup/setup_program.h"

namespace zod {

inline app::ProgramTable gamePrograms() {
  return app::ProgramTable{
      setup::runKelmir,
      battle::runVelcora,
      results::runSundavor,
      {record::kRecordFileName, record::kResultsFileWrittenName, record::kCampaignFileName,
       record::kHighScoreFileName, app::kBattleJournalName}};
}

}  // namespace zod
