// How fast the battle runs without a window: whole battles on the virtual clock with no player
// input (five and nine ships a side), and one turn of the computer captain for nine a side.
//
//   battle_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/captain/computer_captain.h"
#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/tactical_map.h"
#include "common/platform/headless_platform.h"
#include "tests/support/record_fixtures.h"

namespace {

using namespace zod;

constexpr std::uint32_t kSeed = 1234;
// A battle nobody steers may never end; it is cut off here.
constexpr int kMaxTurns = 200;

console::ConsoleOptions noKeys() {
  console::ConsoleOptions options;
  options.scripted = true;
  return options;
}

// One battle from start-up to its end (or the turn limit); returns the turns played.
int playBattle(const record::BattleRecord& start) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, noKeys());
  record::BattleRecord rec = start;
  battle::Battle b(con, rec, files::GameDir("."), kSeed);
  int turns = 0;
  try {
    battle::startBattle(b);
    battle::redrawTacticalMap(b);
    while (turns < kMaxTurns) {
      battle::runTurn(b);
      ++turns;
    }
  } catch (const battle::BattleEnded&) {
  } catch (const console::ProgramExit&) {
    // The final report waits for a key that never comes.
  }
  return turns;
}

// Argument: ships a side (five, on a record with a coast, or nine); the ships ram, rake, grapple
// and board as the computer captain steers Sparta and Athens rows on as deployed.
void BM_HeadlessBattle(benchmark::State& state) {
  const record::BattleRecord start =
      state.range(0) == 5 ? fixtures::fiveShipsEach() : fixtures::nineShipsEach();
  std::int64_t turns = 0;
  for (auto _ : state) turns += playBattle(start);
  state.SetItemsProcessed(state.iterations());
  state.counters["battles/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["turns/battle"] =
      static_cast<double>(turns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessBattle)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_PlanComputerOrders(benchmark::State& state) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, noKeys());
  record::BattleRecord rec = fixtures::nineShipsEach();
  battle::Battle b(con, rec, files::GameDir("."), kSeed);
  battle::startBattle(b);
  battle::redrawTacticalMap(b);
  for (auto _ : state) {
    battle::planComputerOrders(b);
    benchmark::DoNotOptimize(rec.ships);
  }
}
BENCHMARK(BM_PlanComputerOrders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
