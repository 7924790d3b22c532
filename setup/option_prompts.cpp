/*
 * Asks the set-up questions one key at a time and stores the answers straight in the battle
 * record. The numeric questions share one helper, which shows the value actually stored rather
 * than the key pressed.
 */
#include "setup/option_prompts.h"

#include <algorithm>
#include <string>

#include "common/console/keys.h"
#include "setup/deployment.h"

namespace zod::setup {
namespace {

// Shows the prompt, reads one key without echo and prints the clamped number after the prompt.
std::int16_t askNumber(console::Console& con, int row, int column, const std::string& prompt,
                       int hi) {
  con.locate(row, column);
  con.print(prompt);
  // With hi at 5, a "9" becomes 5, and "0" or a letter becomes 1.
  const int value = std::clamp(console::digitValue(con.waitKey()), 1, hi);
  con.printInteger(value);
  return static_cast<std::int16_t>(value);
}

}  // namespace

void askOptions(console::Console& con, record::BattleRecord& rec) {
  con.clear();
  con.showCursor(true);
  rec.speedOfPlay = askNumber(con, 15, 2, " Speed of play (1-5)?", 5);
  con.locate(17, 2);
  con.print(" Sound? (y/n)");
  const std::string sound = con.waitKey();
  // Any key but y or Y turns the sound off.
  rec.soundLevel = sound == "y" || sound == "Y" ? 10 : 0;
  con.showCursor(true);
  rec.difficulty = askNumber(con, 19, 2, " Difficulty (1-5)?", 5);
  fillFatigueRate(rec);
}

// readScenarioFile calls this once it has read the side names, since the second prompt shows
// Sparta's. The screen is not cleared, so the earlier answers stay visible above.
void askFleetSizes(console::Console& con, record::BattleRecord& rec) {
  rec.fleetSize[record::kAthens] = askNumber(con, 21, 3, "Number of ships for Athens? (1-5)", 5);
  rec.fleetSize[record::kSparta] =
      askNumber(con, 23, 3, "Number of ships for " + rec.sideName[record::kSparta] + "? (1-5)", 5);
}

}  // namespace zod::setup
