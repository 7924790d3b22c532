/*
 * Turns the session's options into a table request, plays every battle, and only then prints, so a
 * failure leaves no partial table.
 */
#include "autoplay/table_program.h"

#include <iostream>
#include <variant>
#include <vector>

#include "autoplay/battle_table.h"

namespace zod::autoplay {

app::ProgramId runBattleTable(const app::Options& options) {
  TableRequest request;
  request.gameDir = options.gameDir;
  request.battles = options.battles;
  // A given seed of 0 is kept; only an absent one becomes 1.
  request.firstSeed = options.seed ? *options.seed : 1;
  request.scenario = options.scenarioFilter;
  request.difficulty = options.difficultyFilter;
  // Zero or less means one job per reported core.
  request.jobs = options.jobs > 0 ? options.jobs : allCores();
  const auto played = playTable(request);
  if (const auto* error = std::get_if<TableError>(&played)) {
    throw console::ProgramExit{1, error->message};
  }
  printTable(request, std::get<std::vector<TableRow>>(played), std::cout);
  return app::ProgramId::End;
}

}  // namespace zod::autoplay
