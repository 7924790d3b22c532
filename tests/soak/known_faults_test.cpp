// Faults the soak found in code outside the soak, each kept as the smallest whole session that
// showed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zod::soak {
namespace {

namespace fs = std::filesystem;

// The game as kelmir runs it, headless, in a fresh game directory; the exit status.
int runKelmir(const std::string& name, const std::string& keys, int seed) {
  const fs::path dir = fixtures::freshTestDir("zod_soak_known_" + name);
  return fixtures::runGame(
      {"--headless", "--dir", dir.string(), "--seed", std::to_string(seed), "--keys", keys});
}

// The battle's key handlers refer to the battle of runVelcora, which is gone once the battle is
// over: they must leave the console with it. F10 twice at the winner screen (the wait lets the
// battle end first) is then an ordinary key, and the keys simply run out there (status 3).
TEST(KnownFaults, EndedBattleLeavesNoKeyHandlersBound) {
  EXPECT_EQ(runKelmir("handlers", "Enter 1 1 3 n 3 Enter Enter wait:40000 F10 F10", 5), 3);
}

// The title screen only polls the keyboard and waits for time, and a scripted cursor or function
// key whose event is not enabled is never pressed there: the run ends with status 3 once the
// script cannot go on, instead of animating for ever.
TEST(KnownFaults, ScriptedEventKeyOnTheTitleEnds) {
  EXPECT_EQ(runKelmir("title", "Up", 5), 3);
}

}  // namespace
}  // namespace zod::soak
