#include "battle/core/battle_end.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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
  const std::filesystem::path path = battle.gameDir.pathForWriting(record::kResultsFileWrittenName);
  std::string error;
  if (files::writeFileAtomically(path, record::formatResults(record::resultsOf(battle.rec)), error,
                                 faults, record::resultsFileKind()))
    return std::nullopt;
  // A link stays as it is (a refused one must change nothing); the results program is told that
  // this battle left no results all the same.
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) std::filesystem::remove(path, ec);
  // The writer's message starts with the whole path; the file's name is enough on the screen.
  const std::string full = path.string();
  if (error.compare(0, full.size(), full) == 0) {
    error.replace(0, full.size(), path.filename().string());
  }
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
