// A game played in the real window (keys from a second X client, at the pace of a player) and
// recorded, then replayed headless: the same results file and the same last screen. Skips when
// no X server can be had.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "common/app/session.h"
#include "tests/support/test_support.h"
#include "tests/window/game_thread.h"
#include "tests/window/leak_support.h"
#include "tests/window/x11_support.h"

namespace zod {
namespace {

namespace fs = std::filesystem;

std::string lastDump(const fs::path& dir) {
  const std::vector<fs::path> dumps = fixtures::textDumps(dir);
  return dumps.empty() ? std::string() : fixtures::readFile(dumps.back());
}

// A player's pace between two keys. What the test checks waits on what can be seen instead: the
// window, the results file, the game's end.
void playerPause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

constexpr char kTitle[] = "Z O D !";

TEST(ReplayWindow, AGamePlayedInTheWindowReplaysHeadlessToTheSameEnd) {
  const testing::TestDisplay display = testing::openTestDisplay(true);
  if (!display.client) GTEST_SKIP() << display.why;
  testing::XClient* x = display.client.get();

  const fs::path dir = fixtures::freshTestDir("replay_window");
  const fs::path played = dir / "played";
  const fs::path replayed = dir / "replayed";
  fs::create_directories(played);
  fs::create_directories(replayed);
  const fs::path keys = dir / "keys.txt";

  // Keys and the close go to the window as it is found at that moment, never to one found
  // before: the one seen first may be gone.
  auto press = [&](const char* key) {
    if (const unsigned long window = x->findWindow(kTitle)) x->pressChord(window, {key});
  };
  auto close = [&] {
    if (const unsigned long window = x->findWindow(kTitle)) x->requestClose(window);
  };
  std::atomic<int> status{-1};
  testing::GameThread game(
      [&] {
        // --no-config: the settings of whoever runs the tests stay out of it.
        status = fixtures::runGame({"--no-config", "--dir", played.string(), "--dump",
                                    (played / "d").string(), "--record-keys", keys.string()});
      },
      close);
  ASSERT_TRUE(testing::waitFor([&] { return game.finished() || x->findWindow(kTitle) != 0; }));
  ASSERT_FALSE(game.finished()) << "the window never opened";
  // While the window is open: its drivers are unloaded when the session closes it.
  testing::keepGraphicsDriversLoaded();

  // As a player would: the title, the options, a single battle set up, then the battle given
  // up as soon as it lets us, its report and the winner's screen. Keys come when they come; the
  // recording says where each one landed.
  playerPause(2500);
  for (const char* key : {"x", "2", "1", "3", "n", "3", "Return"}) {
    press(key);
    playerPause(400);
  }
  const fs::path results = played / "RESULTS.dat";
  testing::waitFor([&] {
    if (fs::exists(results) || game.finished()) return true;
    playerPause(1500);
    press("F7");
    playerPause(600);
    press("y");
    return false;
  });
  for (int i = 0; i < 4 && !game.finished(); ++i) {
    playerPause(700);
    press("x");
  }
  playerPause(1500);
  if (!game.finished()) close();
  ASSERT_TRUE(game.waitUntilFinished()) << "the game did not end when its window was closed";
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(fs::exists(results)) << "the battle never ended";
  // The recording ends as the game did: with the close, or with the key that ended the game
  // by itself when it ended before the close came. Either way its replay must end there too.
  const std::string recording = fixtures::readFile(keys);

  EXPECT_EQ(fixtures::runGame({"--headless", "--dir", replayed.string(), "--dump",
                               (replayed / "d").string(), "--keys-file", keys.string()}),
            0)
      << recording;
  EXPECT_EQ(fixtures::readFile(replayed / "RESULTS.dat"), fixtures::readFile(results));
  const std::string end = lastDump(played / "d");
  EXPECT_NE(end, "");
  EXPECT_EQ(lastDump(replayed / "d"), end) << recording;
}

}  // namespace
}  // namespace zod
