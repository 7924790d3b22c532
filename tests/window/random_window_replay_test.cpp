// Games played in the real window with random keys at random real moments, each recorded and
// replayed headless: the replay leaves the same files and ends on the same screen, whatever the
// real clock did. ZOD_WINDOW_REPLAY_GAMES sets how many games (5 unless told), and
// ZOD_WINDOW_REPLAY_SEED the first game's seed, so that a long run can be split over processes.
// Skips when no X server can be had.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "tests/support/test_support.h"
#include "tests/window/game_thread.h"
#include "tests/window/leak_support.h"
#include "tests/window/x11_support.h"

namespace zod {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

long fromEnvironment(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return otherwise;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value >= 0 ? value : otherwise;
}

// Keys that move through the menus (begin, scenarios, fleet sizes, yes and no) and the battle
// (its function keys, orders, ship numbers, arrows), with the keys of questions.
const std::vector<std::string>& keyPool() {
  static const std::vector<std::string> kKeys = {
      "x",  "c",    "n",    "y",     "1",      "2",     "3",         "4",  "5",  "6",  "9",
      "0",  "F1",   "F2",   "F3",    "F4",     "F5",    "F6",        "F7", "F8", "F9", "F10",
      "Up", "Down", "Left", "Right", "Return", "space", "BackSpace", "r",  "s",  "t"};
  return kKeys;
}

// A game's keys: half the games set a battle up straight away (a player who knows the menus),
// then random keys, and half of those give the battle up at the end and page through its
// report and the winner's screen.
std::vector<std::string> randomGame(std::mt19937& random) {
  std::vector<std::string> keys;
  const bool setUp = random() % 2 == 0;
  if (setUp) keys = {"x", "2", "1", "3", "n", "3", "Return"};
  std::uniform_int_distribution<std::size_t> pick(0, keyPool().size() - 1);
  const int presses = std::uniform_int_distribution<int>(10, 60)(random);
  for (int n = 0; n < presses; ++n) keys.push_back(keyPool()[pick(random)]);
  if (setUp && random() % 2 == 0) {
    // Giving up is refused until the battle has gone on a while: asked again and again.
    for (int tries = 0; tries < 10; ++tries) keys.insert(keys.end(), {"F7", "y"});
    for (int n = 0; n < 4; ++n) keys.emplace_back("x");
  }
  return keys;
}

constexpr char kTitle[] = "Z O D !";

// The screen a run ended on: its last dump, and the picture of it.
fs::path lastDump(const fs::path& dumpDir) {
  const std::vector<fs::path> dumps = fixtures::textDumps(dumpDir);
  return dumps.empty() ? fs::path() : dumps.back();
}

// Every file a run left in its game folder, but its dumps, by name.
std::map<std::string, std::string> filesLeft(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const fs::path relative = fs::relative(entry.path(), dir);
    if (entry.is_regular_file() && *relative.begin() != "d") {
      files[relative.string()] = fixtures::readFile(entry.path());
    }
  }
  return files;
}

TEST(RandomWindowReplay, GamesPlayedAtRandomMomentsReplayHeadlessToTheSameEnd) {
  const testing::TestDisplay display = testing::openTestDisplay(true);
  if (!display.client) GTEST_SKIP() << display.why;
  testing::XClient& x = *display.client;
  std::uniform_int_distribution<int> gap(0, 350);
  const long games = fromEnvironment("ZOD_WINDOW_REPLAY_GAMES", 5);
  const long firstSeed = fromEnvironment("ZOD_WINDOW_REPLAY_SEED", 1);

  int battlesBegun = 0;  // games that wrote a battle record
  int battlesEnded = 0;  // and those that wrote a results file
  long keysTaken = 0;
  for (long game = firstSeed; game < firstSeed + games; ++game) {
    SCOPED_TRACE("game seed " + std::to_string(game));
    std::mt19937 random(static_cast<std::uint32_t>(game));
    const fs::path dir = fixtures::freshTestDir("random_window_replay");
    const fs::path played = dir / "played";
    const fs::path replayed = dir / "replayed";
    fs::create_directories(played);
    fs::create_directories(replayed);
    const fs::path keys = dir / "keys.txt";

    // Keys and the close go to the window as it is found at that moment.
    auto press = [&](const std::string& key) {
      if (const unsigned long window = x.findWindow(kTitle)) x.pressChord(window, {key});
    };
    auto close = [&] {
      if (const unsigned long window = x.findWindow(kTitle)) x.requestClose(window);
    };
    std::atomic<int> status{-1};
    {
      testing::GameThread window(
          [&] {
            status = fixtures::runGame({"--dir", played.string(), "--dump", (played / "d").string(),
                                        "--record-keys", keys.string()});
          },
          close);
      ASSERT_TRUE(testing::waitFor([&] { return window.finished() || x.findWindow(kTitle) != 0; }));
      ASSERT_FALSE(window.finished()) << "the window never opened";
      testing::keepGraphicsDriversLoaded();

      for (const std::string& key : randomGame(random)) {
        if (window.finished()) break;
        // The moment of each press is the point of the test: it may land anywhere.
        std::this_thread::sleep_for(milliseconds(gap(random)));
        press(key);
      }
      std::this_thread::sleep_for(milliseconds(gap(random)));
      if (!window.finished()) close();
      ASSERT_TRUE(window.waitUntilFinished()) << "the game did not end when its window was closed";
    }
    const std::string recording = fixtures::readFile(keys);

    EXPECT_EQ(fixtures::runGame({"--headless", "--dir", replayed.string(), "--dump",
                                 (replayed / "d").string(), "--keys-file", keys.string()}),
              status.load())
        << recording;
    const auto left = filesLeft(played);
    EXPECT_EQ(filesLeft(replayed), left) << recording;
    battlesBegun += left.count("battle.rec") != 0 ? 1 : 0;
    battlesEnded += left.count("RESULTS.dat") != 0 ? 1 : 0;
    for (std::size_t at = recording.find("\nidle:"); at != std::string::npos;
         at = recording.find("\nidle:", at + 1)) {
      ++keysTaken;
    }
    for (std::size_t at = recording.find("\nstep:"); at != std::string::npos;
         at = recording.find("\nstep:", at + 1)) {
      ++keysTaken;
    }
    const fs::path liveEnd = lastDump(played / "d");
    ASSERT_FALSE(liveEnd.empty()) << "no final screen";
    const fs::path replayEnd = lastDump(replayed / "d");
    EXPECT_EQ(fixtures::readFile(replayEnd), fixtures::readFile(liveEnd)) << recording;
    fs::path livePicture = liveEnd;
    fs::path replayPicture = replayEnd;
    EXPECT_EQ(fixtures::readFile(replayPicture.replace_extension(".png")),
              fixtures::readFile(livePicture.replace_extension(".png")));
    if (HasFailure()) break;  // one game's story is enough to read
  }
  std::printf(
      "%ld games, %ld looks at the keyboard that took keys, %d began a battle, %d ended one\n",
      games, keysTaken, battlesBegun, battlesEnded);
}

}  // namespace
}  // namespace zod
