// A fixed amount of headless battle work for a profiler: N battles of the battle benchmark (the
// same N seeds on every tree), then the turns they played, so that a profiler's instruction count
// divides into a cost per turn.
//
//   battle_turns [battles] [ships a side: 5 or 9]     (default 20 battles, 5 a side)
//   valgrind --tool=callgrind battle_turns 20 5
#include <cstdio>
#include <cstdlib>

#include "bench/headless_battle.h"

int main(int argc, char** argv) {
  const int battles = argc > 1 ? std::atoi(argv[1]) : 20;
  const int ships = argc > 2 && std::atoi(argv[2]) == 9 ? 9 : 5;
  const zod::record::BattleRecord start = zod::bench::fleetRecord(ships);
  const zod::bench::ScratchGameDir dir;
  zod::bench::LentCaches caches;  // as a runner of many battles keeps them
  long turns = 0;
  for (int n = 0; n < battles; ++n) {
    turns += zod::bench::playBattle(start, dir, &caches, zod::bench::seedOfBattle(n));
  }
  std::printf("battles %d ships %d turns %ld\n", battles, ships, turns);
  return 0;
}
