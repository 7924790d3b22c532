#include "autoplay/table_program.h"

#include <iostream>
#include <string>
#include <vector>

#include "autoplay/battle_table.h"

namespace zod::autoplay {

app::ProgramId runBattleTable(const app::Options& options) {
  TableRequest request;
  request.gameDir = options.gameDir;
  request.battles = options.battles;
  request.firstSeed = options.seed ? *options.seed : 1;
  request.scenario = options.scenarioFilter;
  request.difficulty = options.difficultyFilter;
  request.jobs = options.jobs > 0 ? options.jobs : allCores();
  std::vector<TableRow> rows;
  std::string error;
  if (!playTable(request, rows, error)) throw console::ProgramExit{1, error};
  printTable(request, rows, std::cout);
  return app::ProgramId::End;
}

}  // namespace zod::autoplay
