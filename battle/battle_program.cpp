#include "battle/battle_program.h"

#include <iostream>
#include <random>

#include "battle/autopilot/battle_table.h"
#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "common/record/record_file.h"

namespace zod::battle {
namespace {

record::BattleRecord takeRecord(app::Session& session) {
  if (session.handover) {
    record::BattleRecord rec = std::move(*session.handover);
    session.handover.reset();
    return rec;
  }
  const files::GameDir dir(session.options.gameDir);
  const std::filesystem::path path = session.options.arguments.empty()
                                         ? dir.join(kSavedRecordName)
                                         : std::filesystem::path(session.options.arguments[0]);
  record::BattleRecord rec;
  std::string error;
  if (!record::readRecordFile(path, rec, error)) throw console::ProgramExit{1, error};
  return rec;
}

// --battles N: the table of computer-against-computer battles instead of one battle.
app::ProgramId printBattleTable(const app::Options& options) {
  TableRequest request;
  request.gameDir = options.gameDir;
  request.battles = options.battles;
  request.firstSeed = options.seed ? *options.seed : 1;
  request.scenario = options.scenarioFilter;
  request.difficulty = options.difficultyFilter;
  std::vector<TableRow> rows;
  std::string error;
  if (!playTable(request, rows, error)) throw console::ProgramExit{1, error};
  printTable(request, rows, std::cout);
  return app::ProgramId::End;
}

}  // namespace

app::ProgramId runVelcora(app::Session& session) {
  if (session.options.battles > 0) return printBattleTable(session.options);
  record::BattleRecord rec = takeRecord(session);
  const std::uint32_t seed = session.options.seed ? *session.options.seed : std::random_device{}();
  // The battle's handlers refer to the battle: on every way out they leave the console with it.
  struct ReleaseKeyEvents {
    console::Console& con;
    ~ReleaseKeyEvents() { con.releaseKeyEvents(); }
  } release{session.console};
  Battle battle(session.console, rec, files::GameDir(session.options.gameDir), seed);
  battle.autopilot = session.options.autopilot;
  try {
    runBattle(battle);
  } catch (const BattleEnded& ended) {
    session.battleLeftNoResults = !ended.resultsWritten;
    session.noResultsReason = ended.resultsProblem;
    return app::ProgramId::Results;
  }
}

}  // namespace zod::battle
