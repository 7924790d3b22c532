// How fast the battle runs without a window: whole battles on the virtual clock with no player
// input (five and nine ships a side), and one turn of the computer captain for nine a side.
//
//   battle_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/captain/computer_captain.h"
#include "bench/headless_battle.h"

namespace {

using namespace zod;
using bench::kSeed;
using bench::noKeys;
using bench::playBattle;

// Argument: ships a side (five, on a record with a coast, or nine); the ships ram, rake, grapple
// and board as the computer captain steers Sparta and Athens rows on as deployed.
void BM_HeadlessBattle(benchmark::State& state) {
  const record::BattleRecord start = bench::fleetRecord(static_cast<int>(state.range(0)));
  const bench::ScratchGameDir dir;
  bench::LentCaches caches;
  std::int64_t turns = 0;
  std::int64_t played = 0;
  for (auto _ : state) turns += playBattle(start, dir, &caches, bench::seedOfBattle(played++));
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
