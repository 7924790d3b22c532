#pragma once
// One process, one window, three programs: the session loop runs set-up, battle and results in
// turn, each from its own fresh state, on one console.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/app/battle_journal.h"
#include "common/app/fast_forward_platform.h"
#include "common/app/options.h"
#include "common/console/console.h"
#include "common/record/battle_record.h"

namespace zod::app {

enum class ProgramId { Setup, Battle, Results, End };

struct Session {
  console::Console& console;
  const Options& options;
  // The record set-up hands to the battle program in memory; the battle program takes it.
  std::optional<record::BattleRecord> handover;
  // Set by the battle program when it could not write the results file: whatever results file
  // the results program finds is then not this battle's.
  bool battleLeftNoResults = false;
  std::string noResultsReason = {};  // what the battle program's write of them said
  // Whether the battle keeps its journal for resuming (battle_journal.h): window runs that no
  // script drives, or any run with --resumable. Others neither leave nor find one.
  bool keepsBattleJournal = false;
  // The window that replays a resumed battle at once; null when headless.
  FastForwardPlatform* fastForward = nullptr;
  // Set by set-up when the player chose to go on with an interrupted battle; the battle takes it.
  std::optional<ResumedBattle> resumed = std::nullopt;
  // Chosen once as the session starts (--seed N, the one a recording names, or a fresh one);
  // each battle draws from a seed of its own made from it, never written over.
  std::uint32_t seed = 0;
  int battlesBegun = 0;
};

// A program runs to its end and names the program that comes next.
using ProgramEntry = std::function<ProgramId(Session&)>;

struct ProgramTable {
  ProgramEntry setup;
  ProgramEntry battle;
  ProgramEntry results;
  // The files the programs write into the game directory: what a write killed half-way left of
  // them is cleared away as the session starts.
  std::vector<std::string> writtenFiles = {};
};

const char* programName(ProgramId id);

// The seed of the session's battle number `battle` (from 0): the first takes the session's seed
// (--seed N, or the one a recording names) as it is.
std::uint32_t battleSeed(std::uint32_t sessionSeed, int battle);

// The seed of the battle the session begins now: battleSeed of the session's seed and the count
// of battles begun before it, which it counts on.
std::uint32_t nextBattleSeed(Session& session);

// The whole process: parses the command line, opens the window (or the headless backend) and runs
// programs from `first` on until one ends the game. Returns the exit status.
int runSession(int argc, char** argv, ProgramId first, const ProgramTable& programs);

}  // namespace zod::app
