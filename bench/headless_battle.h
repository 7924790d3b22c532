#pragma once
// One headless battle on the virtual clock with nobody at the keys, shared by the benchmarks.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/tactical_map.h"
#include "common/platform/headless_platform.h"
#include "tests/support/record_fixtures.h"

namespace zod::bench {

inline constexpr std::uint32_t kSeed = 1234;
// A battle nobody steers may never end; it is cut off here.
inline constexpr int kMaxTurns = 200;

inline console::ConsoleOptions noKeys() {
  console::ConsoleOptions options;
  options.scripted = true;
  return options;
}

// The fixture record with five ships a side (on a record with a coast) or nine.
inline record::BattleRecord fleetRecord(int shipsASide) {
  return shipsASide == 5 ? fixtures::fiveShipsEach() : fixtures::nineShipsEach();
}

// The parsed ship shapes a runner of many battles lends them. bench/run builds these benchmarks
// on an older tree too, whose battles have no such cache: there it is an empty struct, lent to
// nobody.
template <typename B, typename = void>
struct ShapeCacheOf {
  struct type {};
  static void lend(B&, type*) {}
};
template <typename B>
struct ShapeCacheOf<B, std::void_t<decltype(std::declval<B&>().shapeCache)>> {
  using type = std::remove_pointer_t<decltype(std::declval<B&>().shapeCache)>;
  static void lend(B& b, type* cache) { b.shapeCache = cache; }
};
using ShapeCache = ShapeCacheOf<battle::Battle>::type;

// One battle from start-up to its end (or the turn limit); returns the turns played.
inline int playBattle(const record::BattleRecord& start, ShapeCache* shapeCache = nullptr) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, noKeys());
  record::BattleRecord rec = start;
  battle::Battle b(con, rec, files::GameDir("."), kSeed);
  ShapeCacheOf<battle::Battle>::lend(b, shapeCache);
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

}  // namespace zod::bench
