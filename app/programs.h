#pragma once
// The three programs of the game, for the session loop.

#include "autoplay/table_program.h"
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
      [](app::Session& session) {
        // --battles N plays the table of computer-against-computer battles instead.
        return session.options.battles > 0 ? autoplay::runBattleTable(session.options)
                                           : battle::runVelcora(session);
      },
      results::runSundavor,
      {record::kRecordFileName, record::kResultsFileWrittenName, record::kCampaignFileName,
       record::kHighScoreFileName, app::kBattleJournalName}};
}

}  // namespace zod
