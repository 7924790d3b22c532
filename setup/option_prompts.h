#pragma once
// The one-key prompts of set-up: speed of play, sound and difficulty, and the fleet sizes of the
// battle whose sizes the player chooses. None refuses a key: a non-digit counts as 0 and every
// number is clamped into its range.

#include "common/console/console.h"
#include "common/record/battle_record.h"

namespace zod::setup {

// Clears the screen (in whatever mode is active) and asks speedOfPlay, soundLevel and difficulty,
// then fills the fatigue rates for the new speed.
void askOptions(console::Console& con, record::BattleRecord& rec);

// Rows 21 and 23 of the option screen: fleetSize[1] and fleetSize[2], each 1..5. The second
// prompt names side 2 as the scenario file calls it.
void askFleetSizes(console::Console& con, record::BattleRecord& rec);

}  // namespace zod::setup
