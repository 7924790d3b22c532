#pragma once
// Reading a scenario file into the battle record: title, side names, map, attributes scaled for
// the difficulty, coastline and land, and the start positions of both fleets.

#include <string>

#include "common/console/console.h"
#include "setup/setup_state.h"

namespace zod::setup {

// Reads state.scenarioFileName, found in the game directory or the shipped data. Needs
// scenarioNumber, campaignStage, difficulty and, in a campaign, fleetSize[1]; scenario 0 asks
// both fleet sizes on the way. On a missing, short or garbled file, a count beyond its table or
// more Athens ships than the file has start positions for, returns false with error naming the
// file and the fault, and leaves state as it was.
bool readScenarioFile(console::Console& con, SetupState& state, std::string& error);

}  // namespace zod::setup
