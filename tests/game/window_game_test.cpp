// A single battle played in the real window, as a player starts the game: the kelmir program on a
// private X server (Xvfb), with scripted keys, from the title to "Play again?" answered no.
// Skips when no X server can be started. The window runs on the real clock, so the battle is the
// shortest there is: one ship a side.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/game/game_rig.h"
#include "tests/support/x_server.h"

namespace zod::game_test {
namespace {

// The programs are built next to the folder of the test programs.
std::filesystem::path builtProgram(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Scenario 0 with one ship a side ends some 170 ticks after the strategic map; the wait lets the
// last turn finish before the final report's key, on a clock that runs no faster than real time.
const std::string kKeys = singleBattleStart("0", "1 1") + " wait:300 Enter Enter A Enter Space n";

TEST_F(GameTest, SingleBattleInTheWindow) {
  // A server of the test's own, which picks its own display number (DISPLAY is set to it).
  std::string why;
  const std::unique_ptr<fixtures::XServer> server = fixtures::XServer::start(why);
  if (!server) GTEST_SKIP() << why;
  const std::filesystem::path kelmir = builtProgram("kelmir");
  ASSERT_TRUE(std::filesystem::exists(kelmir)) << kelmir;

  const std::filesystem::path windowDir = dir_ / "window";
  std::filesystem::create_directories(windowDir);
  // The window's libraries (D-Bus, the graphics driver) keep allocations to the end of the
  // process, which a sanitizer build's leak checker would report as the program's; the game's own
  // code is leak-checked by the headless runs, in this process.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck =
      "ASAN_OPTIONS='" + std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0' ";
  const int status =
      shell(noLeakCheck + "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + kelmir.string() +
            "' --dir '" + windowDir.string() + "' --seed 5 --keys '" + kKeys + "' >'" +
            (dir_ / "window.log").string() + "' 2>&1");
  EXPECT_EQ(status, 0) << readFile(dir_ / "window.log");
  ASSERT_TRUE(std::filesystem::exists(windowDir / "RESULTS.dat"));

  // The same keys headless fight the same battle.
  ASSERT_EQ(play(kKeys).status, 0);
  EXPECT_EQ(readFile(windowDir / "RESULTS.dat"), readFile(file("RESULTS.dat")));
  EXPECT_EQ(crlfLines(readFile(windowDir / "RESULTS.dat")).size(), 13u);
}

}  // namespace
}  // namespace zod::game_test
