#pragma once
// velcora --battles N: the table of computer-against-computer battles instead of one battle.

#include "common/app/options.h"
#include "common/app/session.h"

namespace zod::autoplay {

// Plays the table the options ask for and prints it on standard output; the session then ends.
app::ProgramId runBattleTable(const app::Options& options);

}  // namespace zod::autoplay
