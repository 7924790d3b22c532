#pragma once
// The command line that all three programs share: scripted play, dumps, seed, game directory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/console/key_script.h"

namespace zod::app {

struct Options {
  bool headless = false;
  bool scripted = false;  // --keys or --keys-file given
  std::vector<console::ScriptedKey> script;
  std::string dumpDir;
  std::string soundLogPath;
  std::optional<std::uint32_t> seed;
  std::string gameDir = ".";
  bool fullScreen = false;
  bool integerScaling = false;
  bool resumable = false;  // --resumable: keep the battle's journal even when headless or scripted
  bool noConfig = false;   // --no-config: the settings file is neither read nor written
  std::vector<std::string> arguments;  // what is left: a program's own operands

  // --- autopilot: the computer commands Athens too ---------------------------------------
  bool autopilot = false;               // --autopilot
  int battles = 0;                      // --battles N: a table of N battles a row, then exit
  std::optional<int> scenarioFilter;    // --scenario K: only scenario K in the table
  std::optional<int> difficultyFilter;  // --difficulty D: only difficulty D in the table
  int jobs = 0;  // --jobs N: battles of the table played at once; 0: a core each
  // --- end of autopilot ------------------------------------------------------------------
  // --- recording and replay
  std::string recordKeysPath;  // --record-keys FILE
  std::string fixedDate;       // the date a replayed recording reported (its "# date" line)
};

enum class ParseOutcome { Run, Done, UsageError };

// Parses argv; Done means --help or --version was answered in message; UsageError names the fault.
ParseOutcome parseOptions(const std::vector<std::string>& args, const std::string& program,
                          Options& options, std::string& message);

std::string usageText(const std::string& program);

// Whether the outputs asked for (--dump, --sound-log) can be written; the dump folder is made when
// missing. False with error naming the path and the reason.
bool outputsWritable(const Options& options, std::string& error);

// The player's own game directory, $XDG_DATA_HOME/zod or ~/.local/share/zod, made when missing.
bool userGameDir(std::string& dir, std::string& error);

}  // namespace zod::app
