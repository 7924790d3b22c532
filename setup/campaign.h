#pragma once
// The campaign flow of set-up: a new campaign, continuing one from the campaign file, and the
// values it writes there before each battle.

#include <string>
#include <string_view>

#include "common/console/console.h"
#include "setup/setup_state.h"

namespace zod::setup {

// A new campaign's points and fleet for the difficulty: the points bought as many ships (at most
// six) as they pay for at 1000 each; what is left stays as points.
CampaignValues newCampaignValues(int difficulty);

// Continuing a campaign: as many captured ships as the points pay for (100 x difficulty + 400
// each) join the fleet, up to six ships in all.
void refitCapturedShips(CampaignValues& campaign, int difficulty);

// What the campaign file holds for the values held: the points and ships, with the stage and the
// five settings of the record.
CampaignValues campaignFileValues(const CampaignValues& campaign, const record::BattleRecord& rec);
// The other way: a campaign file's values into the points and ships and into the record.
void takeCampaignFileValues(const CampaignValues& values, CampaignValues& campaign,
                            record::BattleRecord& rec);

// Options, the first battle's points and fleet, then fleet building.
Outcome startNewCampaign(console::Console& con, SetupState& state);

// "C" at the main menu: reads the campaign file of the game directory. Stage 0 starts a new
// campaign with the file's colours. Otherwise refits, picks the stage's scenario file and returns
// Menu, with the values loaded in force. A missing, empty or unusable file is Refused, with the
// campaign file's own message, and left as it is.
Outcome loadCampaign(console::Console& con, SetupState& state);

// Creates or replaces the campaign file in the game directory; error names the file.
bool writeCampaignFile(const SetupState& state, std::string& error);

}  // namespace zod::setup
