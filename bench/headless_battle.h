#pragma once
// One headless battle on the virtual clock with nobody at the keys, shared by the benchmarks.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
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

// What a runner of many battles keeps from one battle to the next and lends them: the parsed ship
// shapes, the heading offsets, the captain's weights by distance and its bearings. bench/run builds
// these benchmarks on an older tree too, whose battles may have none of these: there the cache is
// an empty struct, lent to nobody.
struct NotLent {};

// Each lent member as an accessor, which is callable only on a battle that has the member.
constexpr auto kShapeCache = [](auto& b) -> decltype((b.shapeCache)) { return b.shapeCache; };
constexpr auto kHeadingStepsCache = [](auto& b) -> decltype((b.headingStepsCache)) {
  return b.headingStepsCache;
};
constexpr auto kDistanceWeightsCache = [](auto& b) -> decltype((b.distanceWeightsCache)) {
  return b.distanceWeightsCache;
};
constexpr auto kBearingsCache = [](auto& b) -> decltype((b.bearingsCache)) {
  return b.bearingsCache;
};

// The cache a battle's member points to, or NotLent where it has no such member.
template <typename B, typename Member>
auto lentCacheOf(Member) {
  if constexpr (std::is_invocable_v<Member, B&>) {
    return std::remove_pointer_t<std::remove_reference_t<std::invoke_result_t<Member, B&>>>{};
  } else {
    return NotLent{};
  }
}

struct LentCaches {
  decltype(lentCacheOf<battle::Battle>(kShapeCache)) shapes;
  decltype(lentCacheOf<battle::Battle>(kHeadingStepsCache)) headingSteps;
  decltype(lentCacheOf<battle::Battle>(kDistanceWeightsCache)) distanceWeights;
  decltype(lentCacheOf<battle::Battle>(kBearingsCache)) bearings;
};

template <typename B>
void lend(B& b, LentCaches& caches) {
  const auto lendOne = [&b](auto member, auto& cache) {
    if constexpr (std::is_invocable_v<decltype(member), B&>) member(b) = &cache;
  };
  lendOne(kShapeCache, caches.shapes);
  lendOne(kHeadingStepsCache, caches.headingSteps);
  lendOne(kDistanceWeightsCache, caches.distanceWeights);
  lendOne(kBearingsCache, caches.bearings);
}

// The game folder the benchmark's battles write their results file in, removed at the end. In
// memory where the machine has such a folder: each results file is flushed to its disk as the game
// does, and that flush is the disk's time, not the game's, and far longer on some machines than on
// others.
class ScratchGameDir {
 public:
  ScratchGameDir() {
    const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm")
                                             ? "/dev/shm"
                                             : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "zod-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
  }
  ~ScratchGameDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchGameDir(const ScratchGameDir&) = delete;
  ScratchGameDir& operator=(const ScratchGameDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The seed of a run's n-th battle. Each battle has its own, as in the balance table: a cache kept
// from battle to battle then meets new positions, as it would there, and not only the first
// battle's again.
inline std::uint32_t seedOfBattle(std::int64_t n) {
  return kSeed + static_cast<std::uint32_t>(n);
}

// One battle from start-up to its end (or the turn limit); returns the turns played.
inline int playBattle(const record::BattleRecord& start, const ScratchGameDir& dir,
                      LentCaches* caches, std::uint32_t seed) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, noKeys());
  record::BattleRecord rec = start;
  battle::Battle b(con, rec, files::GameDir(dir.path()), seed);
  if (caches != nullptr) lend(b, *caches);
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
