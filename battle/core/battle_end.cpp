#include "battle/core/battle_end.h"

#include <cerrno>
#include <cstring>

#include "battle/core/function_keys.h"
#include "common/record/results_file.h"

namespace zod::battle {
namespace {

constexpr int kDiskFull = 61;
constexpr int kPermissionDenied = 70;
constexpr int kDeviceIoError = 57;

bool endsWith(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

}  // namespace

int writeErrorNumber(const std::string& error) {
  // The writer's message ends with the system's reason.
  for (const int e : {ENOSPC, EDQUOT}) {
    if (endsWith(error, std::strerror(e))) return kDiskFull;
  }
  for (const int e : {EACCES, EPERM, EROFS}) {
    if (endsWith(error, std::strerror(e))) return kPermissionDenied;
  }
  return kDeviceIoError;
}

std::optional<std::string> writeResultsFileQuietly(Battle& battle,
                                                   const files::WriteFaults& faults) {
  std::string error;
  if (record::writeResultsFile(battle.gameDir, record::resultsOf(battle.rec), error, faults))
    return std::nullopt;
  return error;
}

bool reportResultsWrite(Battle& battle, const std::optional<std::string>& writeError) {
  if (!writeError) return true;
  reportError(battle, writeErrorNumber(*writeError));
  return false;
}

bool writeResultsFile(Battle& battle, const files::WriteFaults& faults) {
  return reportResultsWrite(battle, writeResultsFileQuietly(battle, faults));
}

void endBattle(Battle& battle) {
  endBattleWritten(battle, writeResultsFileQuietly(battle));
}

void endBattleWritten(Battle& battle, const std::optional<std::string>& writeError) {
  // The results program is told when there are none, and why, so that an older file it could
  // not remove never passes for this battle's.
  BattleEnded ended;
  ended.resultsWritten = reportResultsWrite(battle, writeError);
  ended.resultsProblem = writeError.value_or("");
  throw ended;
}

}  // namespace zod::battle
