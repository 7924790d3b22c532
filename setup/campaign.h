#pragma once
// The campaign flow of set-up and the campaign file, which carries a campaign from one battle to
// the next: one line of nine printed numbers ended by CR LF.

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

// The campaign file's line for the values held: points, stage, carried, captured, background,
// palette, speed of play, difficulty, sound level.
std::string campaignFileLine(const CampaignValues& campaign, const record::BattleRecord& rec);

// Parses a campaign file's text into campaign and the five settings and the stage of rec. Refuses
// an empty, short or garbled text, and values no writer produces, with error saying so; both
// outputs are then untouched.
bool parseCampaignFile(std::string text, CampaignValues& campaign, record::BattleRecord& rec,
                       std::string& error);

// Options, the first battle's points and fleet, then fleet building.
Outcome startNewCampaign(console::Console& con, SetupState& state);

// "C" at the main menu: reads the campaign file of the game directory. Stage 0 starts a new
// campaign with the file's colours. Otherwise refits, picks the stage's scenario file and returns
// Menu, with the values loaded in force. A missing, empty or garbled file is Refused and left as
// it is.
Outcome loadCampaign(console::Console& con, SetupState& state);

// Creates or replaces the campaign file in the game directory; error names the file.
bool writeCampaignFile(const SetupState& state, std::string& error);

}  // namespace zod::setup
