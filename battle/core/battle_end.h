#pragma once
// The end of a battle: the results file for the results program.

#include <string>

#include "battle/core/battle.h"
#include "common/files/atomic_file.h"

namespace zod::battle {

// Writes the results file into the game directory, replacing a file of that name in any case of
// letters. On failure nothing half-written is left, an older results file is removed (so it
// cannot pass for this battle's), the error handler reports it, and the result is false.
bool writeResultsFile(Battle& battle, const files::WriteFaults& faults = {});

// Writes the results file and ends the battle program (throws BattleEnded). A file that could not
// be written has been reported; the results program comes next all the same and reports that it
// finds no results.
[[noreturn]] void endBattle(Battle& battle);

// The BASIC error number of a failed write, from its message: 61 disk full, 70 permission denied,
// 57 any other device error.
int writeErrorNumber(const std::string& error);

}  // namespace zod::battle
