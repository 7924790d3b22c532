#pragma once
// The main menu: continue a campaign, begin a new one, or fight a single battle.

#include <string>

#include "common/console/console.h"
#include "setup/setup_state.h"

namespace zod::setup {

// Shows the menu until a path ends with both fleets deployed in state.rec. A path that cannot go on
// (a missing or damaged file) comes back here with its message on rows 24 and 25 and leaves the
// state as it was before the key.
void runMainMenu(console::Console& con, SetupState& state);

// Rows 24 and 25 from column 1, broken between words; what does not fit is cut.
void showMessage(console::Console& con, const std::string& text);

}  // namespace zod::setup
