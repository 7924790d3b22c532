#pragma once
// The results file that the battle program leaves for the results program: the scenario's title,
// the sides' names and scores, the campaign stage and the ship tallies. Thirteen lines ended by
// CR LF: the title and the two side names (in double quotes), the two scores and the stage; then
// lossTally kinds 1 to 6, side 1 before side 2, one integer a line.

#include <array>
#include <cstdint>
#include <string>

#include "common/files/atomic_file.h"
#include "common/files/game_dir.h"
#include "common/record/battle_record.h"

namespace zod::record {

// The battle program writes "RESULTS.dat" and the results program asks for "results.dat": one
// file, as the game directory matches names without regard to case.
inline constexpr const char* kResultsFileWrittenName = "RESULTS.dat";
inline constexpr const char* kResultsFileName = "results.dat";

struct BattleResults {
  std::string scenarioTitle;
  std::array<std::string, kSides> sideName{};    // [side 1..2]
  std::array<std::int16_t, kSides> sideScore{};  // [side 1..2]
  std::int16_t campaignStage = 0;                // 0 after a single battle
  std::array<std::array<std::int16_t, kSides>, kTallyKinds>
      lossTally{};  // [kind 1..6][side 1..2], as in the battle record
};

// Athens' score less Sparta's, the value the high-score table ranks; wide enough for any two
// 16-bit scores.
int battleMargin(const BattleResults& results);

// What the results file keeps of a finished battle's record.
BattleResults resultsOf(const BattleRecord& rec);

// The file's thirteen lines.
std::string formatResults(const BattleResults& results);

// Reads the file's items: three texts and three integers on the first line, then the twelve
// tallies. A tally is a count of one side's ships, so one outside 0 to 9 marks a damaged file.
// What follows the last tally is ignored. False with a message naming the item on any fault.
bool parseResults(const std::string& text, BattleResults& out, std::string& error);

// What a link in the file's place may lead to: a results file parseResults takes (see
// files::FileKind).
files::FileKind resultsFileKind();

// Replaces the results file of the game directory atomically. On failure no results file is left
// (a link in its place stays as it is: a refused one must change nothing), so that an older one
// is never taken for this battle's; error names the file by its name alone and says why.
bool writeResultsFile(const files::GameDir& dir, const BattleResults& results, std::string& error,
                      const files::WriteFaults& faults = {});

// Finds and reads the results file; error says what was wrong when it is missing or short.
bool readResultsFile(const files::GameDir& dir, BattleResults& out, std::string& error);

}  // namespace zod::record
