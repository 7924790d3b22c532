#pragma once
// The results file that the battle program leaves for this one: the scenario's title, the sides'
// names and scores, the campaign stage and the ship tallies.

#include <array>
#include <cstdint>
#include <string>

#include "common/files/game_dir.h"
#include "common/record/battle_record.h"

namespace zod::results {

// The battle program writes "RESULTS.dat"; this one asks for "results.dat": one file.
inline constexpr const char* kResultsFileName = "results.dat";

struct BattleResults {
  std::string scenarioTitle;
  std::array<std::string, record::kSides> sideName{};    // [side 1..2]
  std::array<std::int16_t, record::kSides> sideScore{};  // [side 1..2]
  std::int16_t campaignStage = 0;                        // 0 after a single battle
  std::array<std::array<std::int16_t, record::kSides>, record::kTallyKinds>
      lossTally{};  // [kind 1..6][side 1..2], as in the battle record
};

// Athens' score less Sparta's, the value the high-score table ranks; wide enough for any two
// 16-bit scores.
int battleMargin(const BattleResults& results);

// Reads the file's items: three texts and three integers on the first line, then the twelve
// tallies. A tally is a count of one side's ships, so one outside 0 to 9 marks a damaged file.
// What follows the last tally is ignored. False with a message naming the item on any fault.
bool parseResults(const std::string& text, BattleResults& out, std::string& error);

// Finds and reads the results file; error says what was wrong when it is missing or short.
bool readResultsFile(const files::GameDir& dir, BattleResults& out, std::string& error);

}  // namespace zod::results
