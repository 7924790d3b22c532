#pragma once
// The end of a battle: the results file for the results program.

#include <optional>
#include <string>

#include "battle/core/battle.h"
#include "common/files/atomic_file.h"

namespace zod::battle {

// Writes the results file into the game directory, replacing a file of that name in any case of
// letters. On failure nothing half-written is left, an older results file is removed (so it
// cannot pass for this battle's; a link in its place stays), the error handler reports it, and
// the result is false.
bool writeResultsFile(Battle& battle, const files::WriteFaults& faults = {});

// The same write without the report: on failure the writer's message (naming the file, not its
// whole path), for reportResultsWrite.
std::optional<std::string> writeResultsFileQuietly(Battle& battle,
                                                   const files::WriteFaults& faults = {});
// Reports a failed write of writeResultsFileQuietly through the error handler; false if it failed.
bool reportResultsWrite(Battle& battle, const std::optional<std::string>& writeError);

// Writes the results file and ends the battle program (throws BattleEnded). A file that could not
// be written has been reported; the results program comes next all the same and reports that it
// finds no results.
[[noreturn]] void endBattle(Battle& battle);
// Ends the battle program after a write made earlier (the final report writes before its key
// wait, so that closing the window there loses nothing); a failure is reported now.
[[noreturn]] void endBattleWritten(Battle& battle, const std::optional<std::string>& writeError);

// The BASIC error number of a failed write, from its message: 61 disk full, 70 permission denied,
// 57 any other device error.
int writeErrorNumber(const std::string& error);

}  // namespace zod::battle
