#pragma once
// The end of a battle: the results file for the results program.

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr const char* kResultsFileName = "RESULTS.dat";

// Writes the results file and ends the battle program (throws BattleEnded).
[[noreturn]] void endBattle(Battle& battle);

}  // namespace zod::battle
