#pragma once
// Fleet building before every campaign battle: the player buys or scraps ships and trades points
// for better or worse Strength, Marines and Rowers, measured against the Sparta fleet.

#include <array>
#include <cstdint>
#include <string>

#include "common/console/console.h"
#include "setup/setup_state.h"

namespace zod::setup {

// Upper limits of the Athens attributes for this battle, by attribute (2..6).
using AttributeLimits = std::array<std::int16_t, record::kAttributes>;

// Reads the scenario, runs the command loop and, at "D", writes the campaign file and deploys both
// fleets. Refused when the scenario file cannot be used; the campaign file is then not touched.
Outcome runFleetBuilding(console::Console& con, SetupState& state);

// One row of four bars (strength, marines, rowers, endurance) for every Athens ship on rows 6 to
// 11; the rows below the last ship are blanked.
void drawFleetBars(console::Console& con, const record::BattleRecord& rec,
                   const AttributeLimits& limit);

// Asks which attribute to change: "S" gives 6, "M" 2, "R" 3, any other key 0. key is the key read.
int askAttribute(console::Console& con, std::string& key);

}  // namespace zod::setup
