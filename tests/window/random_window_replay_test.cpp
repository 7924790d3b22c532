// Games played in the real window with random keys at random real moments, each recorded and
// replayed headless: the replay leaves the same files and ends on the same screen, whatever the
// real clock did. Many games give their battle up and go on through the winner screen and the
// high scores to "Play again?"; the summary line says how many reached each stage.
// ZOD_WINDOW_REPLAY_GAMES sets how many games (5 unless told), and
// ZOD_WINDOW_REPLAY_SEED the first game's seed, so that a long run can be split over processes.
// Skips when no X server can be had.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// A game's keys: two games in three set a battle up straight away (a player who knows the
// menus), then random keys; three in four of those then give the battle up (kSurrender) and page
// through what follows it (closingKeys).
struct RandomGame {
  std::vector<std::string> keys;
  bool givesUp = false;
};

RandomGame randomGame(std::mt19937& random) {
  RandomGame game;
  const bool setUp = random() % 3 != 0;
  if (setUp) game.keys = {"x", "2", "1", "3", "n", "3", "Return"};
  std::uniform_int_distribution<std::size_t> pick(0, keyPool().size() - 1);
  const int presses = std::uniform_int_distribution<int>(10, 60)(random);
  for (int n = 0; n < presses; ++n) game.keys.push_back(keyPool()[pick(random)]);
  game.givesUp = setUp && random() % 4 != 0;
  return game;
}

// One try at giving the battle up. The surrender question takes the oldest key waiting, and the
// random keys leave letters waiting that nothing in a battle reads: a turn order first, whose
// ship question takes one of them, refuses it with a pause and then throws away every key
// pressed until then. F7 and "y" come once that pause is over.
const std::vector<std::string> kClearTheKeys = {"Left", "9"};
constexpr milliseconds kRefusalPause{1500};
const std::vector<std::string> kSurrender = {"F7", "y"};

// After the battle: the final report, the winner screen, a name for the high-score table (when
// it asks; when not, these keys answer the table and "Play again?"), the table, "Play again?".
std::vector<std::string> closingKeys(std::mt19937& random) {
  std::vector<std::string> keys = {"Return", "Return"};
  const int letters = std::uniform_int_distribution<int>(1, 4)(random);
  for (int n = 0; n < letters; ++n) keys.emplace_back(1, static_cast<char>('a' + random() % 26));
  keys.emplace_back("Return");
  if (random() % 4 == 0) {
    keys.insert(keys.end(), {"c", random() % 2 == 0 ? "y" : "n"});  // clear the table, or not
  } else {
    keys.emplace_back("space");
  }
  keys.emplace_back(random() % 3 == 0 ? "y" : "n");  // play again, or not
  return keys;
}

// Polls done() every 20 ms for up to `most`; whether it came to hold.
bool holdsWithin(milliseconds most, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + most;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

// The looks at the keyboard that took keys, so far, in a recording.
long looksThatTookKeys(const std::string& recording) {
  long looks = 0;
  for (const char* mark : {"\nidle:", "\nstep:"}) {
    for (std::size_t at = recording.find(mark); at != std::string::npos;
         at = recording.find(mark, at + 1)) {
      ++looks;
    }
  }
  return looks;
}

// How far a game went after its battle, told by the screens its replay showed before its keys.
struct Stages {
  int givingUp = 0;     // games that set out to give their battle up
  int battleBegun = 0;  // a battle record was written
  int battleEnded = 0;  // and a results file
  int winnerScreen = 0;
  int highScores = 0;
  int playAgain = 0;
};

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

// Which of the stages after a battle a replay's screens show.
void countStages(const fs::path& dumpDir, const std::map<std::string, std::string>& left,
                 Stages& stages) {
  if (left.count("battle.rec") == 0) return;
  ++stages.battleBegun;
  if (left.count("RESULTS.dat") == 0) return;
  ++stages.battleEnded;
  bool winner = false;
  bool highScores = false;
  bool playAgain = false;
  for (const fs::path& dump : fixtures::textDumps(dumpDir)) {
    const std::string screen = fixtures::readFile(dump);
    winner = winner || screen.find(" won by") != std::string::npos;
    highScores = highScores || screen.find("High scores:") != std::string::npos;
    playAgain = playAgain || screen.find("Play again? (y/n)") != std::string::npos;
  }
  stages.winnerScreen += winner ? 1 : 0;
  stages.highScores += highScores ? 1 : 0;
  stages.playAgain += playAgain ? 1 : 0;
}

TEST(RandomWindowReplay, GamesPlayedAtRandomMomentsReplayHeadlessToTheSameEnd) {
  const testing::TestDisplay display = testing::openTestDisplay(true);
  if (!display.client) GTEST_SKIP() << display.why;
  testing::XClient& x = *display.client;
  std::uniform_int_distribution<int> gap(0, 350);
  const long games = fromEnvironment("ZOD_WINDOW_REPLAY_GAMES", 5);
  const long firstSeed = fromEnvironment("ZOD_WINDOW_REPLAY_SEED", 1);

  Stages stages;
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
    auto picture = [&] {
      platform::Frame shot;
      if (const unsigned long window = x.findWindow(kTitle)) x.capture(window, shot);
      return shot.pixels;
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

      // The moment of each press is the point of the test: it may land anywhere.
      auto pressSoon = [&](const std::string& key) {
        std::this_thread::sleep_for(milliseconds(gap(random)));
        press(key);
      };
      const RandomGame plan = randomGame(random);
      stages.givingUp += plan.givesUp ? 1 : 0;
      for (const std::string& key : plan.keys) {
        if (window.finished()) break;
        pressSoon(key);
      }
      auto battleOver = [&] { return window.finished() || fs::exists(played / "RESULTS.dat"); };
      for (int tries = 0; plan.givesUp && tries < 5 && !battleOver(); ++tries) {
        for (const std::string& key : kClearTheKeys) pressSoon(key);
        std::this_thread::sleep_for(kRefusalPause);
        for (const std::string& key : kSurrender) pressSoon(key);
        // Every Athenian ship surrenders with a pause of its own before the final report.
        holdsWithin(milliseconds(6000), battleOver);
      }
      if (plan.givesUp && battleOver()) {
        // Each screen after the battle throws away keys pressed before it: a key goes once the
        // last was taken and the screen it led to is up.
        for (const std::string& key : closingKeys(random)) {
          if (window.finished()) break;
          const long looks = looksThatTookKeys(fixtures::readFile(keys));
          const std::vector<std::uint32_t> before = picture();
          pressSoon(key);
          holdsWithin(milliseconds(2000), [&] {
            return window.finished() || looksThatTookKeys(fixtures::readFile(keys)) > looks;
          });
          holdsWithin(milliseconds(2000), [&] { return window.finished() || picture() != before; });
        }
      }
      std::this_thread::sleep_for(milliseconds(gap(random)));
      if (!window.finished()) close();
      ASSERT_TRUE(window.waitUntilFinished()) << "the game did not end when its window was closed";
    }
    const std::string recording = fixtures::readFile(keys);

    // The window keeps the journal of a battle cut short; the replay, asked to, keeps the same.
    EXPECT_EQ(fixtures::runGame({"--headless", "--resumable", "--dir", replayed.string(), "--dump",
                                 (replayed / "d").string(), "--keys-file", keys.string()}),
              status.load())
        << recording;
    const auto left = filesLeft(played);
    EXPECT_EQ(filesLeft(replayed), left) << recording;
    countStages(replayed / "d", left, stages);
    std::printf("DBG game %ld ended %d\n%s\nLAST:\n%s\n", game, (int)left.count("RESULTS.dat"),
                recording.c_str(), fixtures::readFile(lastDump(replayed / "d")).c_str());
    keysTaken += looksThatTookKeys(recording);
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
      "%ld games, %ld looks at the keyboard that took keys; %d began a battle, %d set out to give "
      "it up, %d ended it, %d "
      "showed the winner screen, %d the high scores, %d \"Play again?\"\n",
      games, keysTaken, stages.battleBegun, stages.givingUp, stages.battleEnded,
      stages.winnerScreen, stages.highScores, stages.playAgain);
}

}  // namespace
}  // namespace zod
