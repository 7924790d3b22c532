#pragma once
// Computer against computer: many battles on the shipped scenarios with the autopilot
// commanding Athens, headless and without menus, summed up in one table a row per scenario and
// difficulty. The scenario files are tuned with it.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "common/record/battle_record.h"

namespace zod::battle {
struct ShipShapeCache;
class HeadingSteps;
class DistanceWeights;
class BearingMemo;
}  // namespace zod::battle

namespace zod::autoplay {

// A battle that has not ended after this many turns is stopped and counted as unfinished.
inline constexpr int kTableTurnBound = 300;
// Every battle of the table is played at this speed of play (the menu's middle choice).
inline constexpr int kTableSpeedOfPlay = 3;
// Scenario 0 is played five ships against five.
inline constexpr int kTableScenarioZeroFleet = 5;

// How a side's ships were lost: sunk (or surrendered), ran aground or left the map, captured.
enum class LossKind : std::size_t { Sunk, Shore, Captured };
using Losses = std::array<int, 3>;

// How one battle ended.
struct TableBattle {
  bool finished = false;  // a side had no ship left in play before the bound
  int turns = 0;          // recovery phases played
  int athensScore = 0;
  int spartaScore = 0;
  std::array<Losses, record::kSides> losses{};  // [side 1..2]
};

// One row: a scenario and a difficulty.
struct TableRow {
  int scenario = 0;
  int difficulty = 0;
  int battles = 0;
  int athensWins = 0;     // finished with Athens' score above Sparta's, as the winner screen says
  int spartaWins = 0;     // finished otherwise
  int unfinished = 0;     // stopped at kTableTurnBound
  double meanMargin = 0;  // Athens' score minus Sparta's, over all battles of the row
  double meanTurns = 0;
  int within40Turns = 0;                                           // finished in at most 40 turns
  std::array<std::array<double, 3>, record::kSides> meanLosses{};  // [side][LossKind]
};

// Why a table could not be played: a scenario file that cannot be read, named in the message.
struct TableError {
  std::string message;
};

// The record set-up hands over for this scenario and difficulty (speed of play
// kTableSpeedOfPlay, sound off, scenario 0 with kTableScenarioZeroFleet ships a side), or why the
// scenario file cannot be read.
std::variant<record::BattleRecord, TableError> tableRecord(const std::string& gameDir, int scenario,
                                                           int difficulty);

// What a caller playing battle after battle keeps from one to the next and lends each; what it
// does not lend, each battle keeps for itself.
struct LentToBattle {
  battle::ShipShapeCache* shapes = nullptr;
  battle::HeadingSteps* headingSteps = nullptr;
  battle::DistanceWeights* distanceWeights = nullptr;
  battle::BearingMemo* bearings = nullptr;
};

// One headless battle with the autopilot on, from start-up to its battle-end test or the bound.
TableBattle playTableBattle(const record::BattleRecord& start, const std::string& gameDir,
                            std::uint32_t seed, const LentToBattle& lent = {});

struct TableRequest {
  std::string gameDir = ".";
  int battles = 1;  // per row, seeds firstSeed, firstSeed + 1, ...
  std::uint32_t firstSeed = 1;
  std::optional<int> scenario;    // only this scenario (0..4), else all
  std::optional<int> difficulty;  // only this difficulty (1..5), else all
  int jobs = 1;                   // battles played at once; the table is the same for any number
};

// One job for each core the machine reports.
int allCores();

// Plays every row the request asks for, its battles spread over request.jobs threads: the rows in
// table order, or the error of the first scenario that cannot be read.
std::variant<std::vector<TableRow>, TableError> playTable(const TableRequest& request);

// The table as text, with a heading naming the battles, seeds, speed of play and bound.
void printTable(const TableRequest& request, const std::vector<TableRow>& rows, std::ostream& out);

}  // namespace zod::autoplay
