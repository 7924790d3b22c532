#pragma once
// The high-score screen: the best five margins of the battle's kind, the new entry put in when it
// is good enough, and the offer to clear the table.

#include <cstdint>
#include <string>

#include "common/console/console.h"
#include "common/files/game_dir.h"

namespace zod::results {

struct HighScoreBattle {
  std::string scenarioTitle;
  int campaignStage = 0;  // 10 or more: the campaign table
  int margin = 0;         // Athens' score less Sparta's
  std::int16_t speedOfPlay = 0;
  std::int16_t difficulty = 0;
};

// Shows the table, asks for a name when the battle enters it, and writes the file only when an
// entry went in or the player confirmed the clearing. A damaged file is shown as far as it can be
// read; one that cannot be read at all is never written over. Returns after the last answer.
void showHighScores(console::Console& con, const files::GameDir& dir,
                    const HighScoreBattle& battle);

}  // namespace zod::results
