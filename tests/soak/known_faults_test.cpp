// Faults the soak found in code outside the soak, each as the smallest whole session that shows
// it. Disabled until they are mended; run them with --gtest_also_run_disabled_tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/programs.h"

namespace zod::soak {
namespace {

namespace fs = std::filesystem;

// The game as kelmir runs it, headless, in a fresh game directory; the exit status.
int runKelmir(const std::string& name, const std::string& keys, int seed) {
  const fs::path dir = fs::temp_directory_path() / ("zod-soak-known-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> args = {"kelmir", "--headless",         "--dir",  dir.string(),
                                   "--seed", std::to_string(seed), "--keys", keys};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int status = app::runSession(static_cast<int>(argv.size()), argv.data(),
                                     app::ProgramId::Setup, gamePrograms());
  fs::remove_all(dir);
  return status;
}

// The battle's key handlers hold a reference to the Battle of runVelcora, which is gone once the
// battle is over, yet they stay bound to the session's console with F10 enabled: F10 twice at the
// winner screen (the wait lets the battle end first) runs abortKey on the ended battle, through a
// dangling reference (ASAN_OPTIONS=detect_stack_use_after_return=1 reports it), and ends the whole
// game with status 0. The keys should simply run out at the winner screen (status 3).
TEST(KnownFaults, DISABLED_EndedBattleLeavesItsKeyHandlersBound) {
  EXPECT_EQ(runKelmir("handlers", "Enter 1 1 3 n 3 Enter Enter wait:40000 F10 F10", 5), 3);
}

// The title screen only polls the keyboard, and a scripted cursor or function key whose event is
// not enabled is never pressed by a poll: the title animates for ever instead of ending the run
// with status 3 when the script cannot go on.
TEST(KnownFaults, DISABLED_ScriptedEventKeyOnTheTitleNeverEnds) {
  EXPECT_EQ(runKelmir("title", "Up", 5), 3);
}

}  // namespace
}  // namespace zod::soak
