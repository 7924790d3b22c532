#pragma once
// The campaign recap: books a campaign battle into the campaign file and shows what the campaign
// has left for the next one.

#include "common/console/console.h"
#include "common/files/game_dir.h"
#include "results/campaign_file.h"
#include "results/results_file.h"

namespace zod::results {

// The stage a campaign's fourth battle leads to: from here on the campaign is completed.
inline constexpr int kCampaignCompletedStage = 14;

// The most points a campaign may hold at a difficulty.
int pointsCap(int difficulty);

// The campaign values after the battle: the stage one higher, Athens' ships still in play or
// off the map or aground carried on, Sparta's ships captured by boarding up for refit, the points
// less a charge for each ship off the map or aground plus the battle's score, within the cap.
// Fields 5 to 9 are copied.
CampaignValues bookBattle(const CampaignValues& before, const BattleResults& results);

// Fewer than two ships' worth of points and ships together: the campaign cannot go on.
bool tooFewResources(const CampaignValues& after);

enum class RecapEnd { Booked, CampaignOver };

// Shows the recap of the booked values and writes the campaign file: the new values after a key,
// or nothing at all when the campaign has run out of resources (CampaignOver: the program ends).
// campaign holds the values read before the battle and is updated to the booked ones.
RecapEnd runCampaignRecap(console::Console& con, const files::GameDir& dir,
                          CampaignValues& campaign, const BattleResults& results);

}  // namespace zod::results
