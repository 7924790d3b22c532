#pragma once
// The winner screen: the battle's title, what became of each side's ships, and who won by how much.

#include <filesystem>
#include <string>

#include "common/console/console.h"
#include "common/record/results_file.h"

namespace zod::results {

struct Winner {
  std::string name;
  int margin = 0;  // the absolute difference of the scores
};

// Side 1 only when it scored more: a tie goes to side 2.
Winner winnerOf(const record::BattleResults& results);

// Shows the screen and returns after a key pressed once the screen is up.
void showWinner(console::Console& con, const std::filesystem::path& gameDir,
                const record::BattleResults& results);

}  // namespace zod::results
