#include "autoplay/battle_table.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <span>
#include <thread>

#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/tactical_map.h"
#include "common/platform/headless_platform.h"
#include "setup/deployment.h"
#include "setup/scenario_file.h"
#include "setup/setup_state.h"

namespace zod::autoplay {

using namespace battle;  // the table plays the battle program's own battles

namespace {

// Headless, a run that nobody touches for two hours of game time counts as left alone; a
// harmless key (Enter is no order) now and then keeps a long battle going. Enough for
// kTableTurnBound turns of the longest kind.
constexpr double kKeepAliveTicks = 3000;
constexpr int kKeepAliveKeys = 2000;

console::ConsoleOptions keepAliveKeys() {
  console::ConsoleOptions options;
  options.scripted = true;
  options.script.assign(kKeepAliveKeys, console::ScriptedKey{"\r", kKeepAliveTicks, "Enter"});
  return options;
}

// Thrown from the observer at the end of a recovery phase to stop the battle there.
struct StopBattle {};

// Every battle of every row, row by row in seed order, played by request.jobs threads that each
// take the next battle not yet taken. Each battle has its own console and record; nothing is
// shared but the start records, which are only read.
std::vector<TableBattle> playBattles(const TableRequest& request,
                                     const std::vector<record::BattleRecord>& starts) {
  const std::size_t perRow = static_cast<std::size_t>(std::max(request.battles, 0));
  const std::size_t total = starts.size() * perRow;
  std::vector<TableBattle> played(total);
  std::vector<std::exception_ptr> failures(total);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // One of each a thread: nothing shared between them.
    battle::ShipShapeCache shapes;
    battle::HeadingSteps headingSteps;
    battle::DistanceWeights distanceWeights;
    battle::BearingMemo bearings;
    const LentToBattle lent{&shapes, &headingSteps, &distanceWeights, &bearings};
    for (std::size_t i = next++; i < total; i = next++) {
      try {
        played[i] = playTableBattle(starts[i / perRow], request.gameDir,
                                    request.firstSeed + static_cast<unsigned>(i % perRow), lent);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const std::size_t jobs = std::min<std::size_t>(
      static_cast<std::size_t>(std::max(request.jobs, 1)), std::max<std::size_t>(total, 1));
  std::vector<std::thread> helpers;
  for (std::size_t j = 1; j < jobs; ++j) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  // The first failure in table order, as one job would have met it.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return played;
}

// Summed in seed order, as one job would, so that every mean comes out the same for any number
// of jobs.
void sumRow(TableRow& row, std::span<const TableBattle> battles) {
  double margins = 0;
  double turns = 0;
  for (const TableBattle& b : battles) {
    ++row.battles;
    if (!b.finished) {
      ++row.unfinished;
    } else if (b.athensScore > b.spartaScore) {
      ++row.athensWins;
    } else {
      ++row.spartaWins;
    }
    if (b.finished && b.turns <= 40) ++row.within40Turns;
    margins += b.athensScore - b.spartaScore;
    turns += b.turns;
    for (std::size_t side = 1; side < record::kSides; ++side) {
      for (std::size_t kind = 0; kind < 3; ++kind) {
        row.meanLosses[side][kind] += b.losses[side][kind];
      }
    }
  }
  if (row.battles > 0) {
    row.meanMargin = margins / row.battles;
    row.meanTurns = turns / row.battles;
    for (auto& side : row.meanLosses) {
      for (double& kind : side) kind /= row.battles;
    }
  }
}

}  // namespace

std::variant<record::BattleRecord, TableError> tableRecord(const std::string& gameDir, int scenario,
                                                           int difficulty) {
  setup::SetupState state;
  state.gameDir = gameDir;
  record::BattleRecord& rec = state.rec;
  state.difficultyFactors = setup::loadFixedTables(rec);
  rec.speedOfPlay = kTableSpeedOfPlay;
  rec.soundLevel = 0;
  rec.difficulty = static_cast<std::int16_t>(difficulty);
  rec.backgroundColour = 1;
  rec.paletteNumber = 1;
  setup::fillFatigueRate(rec);
  rec.scenarioNumber = static_cast<std::int16_t>(scenario);
  state.scenarioFileName = setup::scenarioFileNameFor(scenario);

  // Scenario 0 asks both fleet sizes; the answers are typed for it.
  platform::HeadlessPlatform platform;
  console::ConsoleOptions keys;
  keys.scripted = true;
  const std::string size = std::to_string(kTableScenarioZeroFleet);
  keys.script = {{size, 0, size}, {size, 0, size}};
  console::Console con(platform, std::move(keys));
  std::string error;
  if (!setup::readScenarioFile(con, state, error)) return TableError{error};
  setup::deployShips(rec, state.start);
  return rec;
}

TableBattle playTableBattle(const record::BattleRecord& start, const std::string& gameDir,
                            std::uint32_t seed, const LentToBattle& lent) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, keepAliveKeys());
  record::BattleRecord rec = start;
  Battle battle(con, rec, files::GameDir(gameDir), seed);
  battle.shapeCache = lent.shapes;
  battle.headingStepsCache = lent.headingSteps;
  battle.distanceWeightsCache = lent.distanceWeights;
  battle.bearingsCache = lent.bearings;
  battle.autopilot = true;
  TableBattle result;
  // A turn ends with its recovery phase; the battle-end test comes right after, so a side with
  // no ship left in play ends the battle here, before the final report waits for its key.
  battle.afterPhase = [&result](const Battle& b, TurnPhase phase) {
    if (phase != TurnPhase::Recovery) return;
    ++result.turns;
    const auto& inPlay = b.rec.lossTally[record::Tally::InPlay];
    result.finished = inPlay[record::kAthens] == 0 || inPlay[record::kSparta] == 0;
    if (result.finished || result.turns >= kTableTurnBound) throw StopBattle{};
  };
  try {
    // As the battle program starts, but without the strategic map's wait for a key: it only
    // draws the tactical map after the key.
    startBattle(battle);
    redrawTacticalMap(battle);
    for (;;) runTurn(battle);
  } catch (const StopBattle&) {
  }
  result.athensScore = rec.sideScore[record::kAthens];
  result.spartaScore = rec.sideScore[record::kSparta];
  for (const int side : {record::kAthens, record::kSparta}) {
    const auto s = static_cast<std::size_t>(side);
    result.losses[s] = {rec.lossTally[record::Tally::SunkOrSurrendered][s],
                        rec.lossTally[record::Tally::LeftMapOrAground][s],
                        rec.lossTally[record::Tally::CapturedByBoarding][s]};
  }
  return result;
}

int allCores() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::variant<std::vector<TableRow>, TableError> playTable(const TableRequest& request) {
  std::vector<TableRow> rows;
  std::vector<record::BattleRecord> starts;
  for (int scenario = 0; scenario <= 4; ++scenario) {
    if (request.scenario && *request.scenario != scenario) continue;
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
      if (request.difficulty && *request.difficulty != difficulty) continue;
      auto start = tableRecord(request.gameDir, scenario, difficulty);
      if (auto* error = std::get_if<TableError>(&start)) return std::move(*error);
      starts.push_back(std::move(std::get<record::BattleRecord>(start)));
      rows.push_back(TableRow{scenario, difficulty});
    }
  }
  const std::vector<TableBattle> played = playBattles(request, starts);
  const auto perRow = static_cast<std::size_t>(std::max(request.battles, 0));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    sumRow(rows[r], std::span(played).subspan(r * perRow, perRow));
  }
  return rows;
}

void printTable(const TableRequest& request, const std::vector<TableRow>& rows, std::ostream& out) {
  char line[256];
  std::snprintf(line, sizeof line,
                "Computer against computer: %d battles a row, seeds %u to %u, speed of play %d,\n"
                "at most %d turns; scenario 0 is %d v %d. Margin: Athens' score minus the other "
                "side's.\n",
                request.battles, request.firstSeed,
                request.firstSeed + static_cast<unsigned>(request.battles - 1), kTableSpeedOfPlay,
                kTableTurnBound, kTableScenarioZeroFleet, kTableScenarioZeroFleet);
  out << line;
  out << "Ships lost a battle, sunk / aground or off the map / captured.\n";
  out << "scenario  difficulty  Athens wins  other wins  unfinished  mean margin  mean turns"
         "  ended by turn 40  Athens lost     other lost\n";
  for (const TableRow& r : rows) {
    const double share = r.battles > 0 ? 100.0 * r.athensWins / r.battles : 0.0;
    const auto& a = r.meanLosses[record::kAthens];
    const auto& o = r.meanLosses[record::kSparta];
    std::snprintf(line, sizeof line,
                  "%8d  %10d  %6d %3.0f%%  %10d  %10d  %11.1f  %10.1f  %16d  %.1f/%.1f/%.1f    "
                  "%.1f/%.1f/%.1f\n",
                  r.scenario, r.difficulty, r.athensWins, share, r.spartaWins, r.unfinished,
                  r.meanMargin, r.meanTurns, r.within40Turns, a[0], a[1], a[2], o[0], o[1], o[2]);
    out << line;
  }
}

}  // namespace zod::autoplay
