// Replays are exact whatever the live clock did: a run on a keyboard and clock that behave like a
// player's machine at its worst (the clock leaps ahead by random amounts at every look, sleeps
// wake late, a handler's drawing may run fast or slow, presses come at random moments) is
// recorded, replayed headless, and the replay takes every key at the same console point, in the
// same kind of place, as the live run did.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "common/console/console.h"
#include "common/console/keys.h"
#include "common/console/render.h"
#include "common/platform/headless_platform.h"
#include "tests/common/console/replay_rig.h"
#include "tests/support/test_support.h"

namespace zod::console {
namespace {

using platform::KeyCode;
using platform::KeyPress;
using testing::Batch;
using testing::character;
using testing::KeyNotes;
using testing::KeyPlaces;
using testing::Outcome;
using testing::press;
using testing::Program;

// A window's clock and keyboard without a window. Every look at the clock moves it on by up to
// stride_us (up to slowStride_us while slow is set), every sleep wakes up to lateWake_us late, the
// presses of a batch arrive together once the clock passed their moment, and the window is closed
// once the last of them was taken and closeAfter_us passed.
class RandomClockKeyboard final : public platform::Platform {
 public:
  struct Pace {
    std::int64_t stride_us;
    std::int64_t slowStride_us;
    std::int64_t lateWake_us;
    bool exact = false;  // every look moves the clock by the whole stride
  };
  RandomClockKeyboard(std::uint32_t seed, Pace pace, std::vector<Batch> batches)
      : random_(seed), pace_(pace), batches_(batches.begin(), batches.end()) {}

  bool slow = false;  // the program sets it while its handlers draw

  void present(const platform::Frame&) override {}
  bool pollInput(std::vector<KeyPress>& out) override {
    while (!batches_.empty() && batches_.front().at_us <= now_us_) {
      out.insert(out.end(), batches_.front().keys.begin(), batches_.front().keys.end());
      batches_.pop_front();
      if (batches_.empty()) closeAt_us_ = now_us_ + kCloseAfter_us;
    }
    return !batches_.empty() || now_us_ < closeAt_us_;
  }
  void scheduleTone(double, std::int64_t, std::int64_t) override {}
  std::int64_t nowMicros() override {
    return now_us_ += upTo(slow ? pace_.slowStride_us : pace_.stride_us);
  }
  void waitUntil(std::int64_t wake_us) override {
    // A press wakes a sleep, late like any wake-up.
    if (!batches_.empty()) wake_us = std::min(wake_us, batches_.front().at_us);
    now_us_ = std::max(now_us_, wake_us) + upTo(pace_.lateWake_us);
  }
  bool isHeadless() const override { return false; }

 private:
  static constexpr std::int64_t kCloseAfter_us = 3000000;
  std::int64_t upTo(std::int64_t most) {
    if (most <= 0 || pace_.exact) return std::max<std::int64_t>(most, 0);
    return std::uniform_int_distribution<std::int64_t>(0, most)(random_);
  }
  std::mt19937 random_;
  Pace pace_;
  std::deque<Batch> batches_;
  std::int64_t now_us_ = 0;
  std::int64_t closeAt_us_ = std::numeric_limits<std::int64_t>::max();
};

// Random presses at random moments: help (F1, a handler with operations and waits of its own),
// F10 (a handler without any operation), Up (a handler that sounds), and keys for the questions.
std::vector<Batch> randomPresses(std::mt19937& random) {
  const std::vector<KeyPress> pool = {press(KeyCode::F1), press(KeyCode::F10),
                                      press(KeyCode::Up), character("a"),
                                      character("b"),     press(KeyCode::Enter)};
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<std::int64_t> gap(1, 120000);
  std::vector<Batch> batches;
  std::int64_t t = 0;
  const int count = std::uniform_int_distribution<int>(10, 40)(random);
  for (int n = 0; n < count; ++n) {
    t += gap(random);
    Batch batch{t, {pool[pick(random)]}};
    if (random() % 5 == 0) batch.keys.push_back(pool[pick(random)]);  // two in one look
    batches.push_back(std::move(batch));
  }
  return batches;
}

// Keys land in every kind of place: short stretches, a help handler that waits for a delay and a
// tone of its own, music, and a question every fourth round.
constexpr KeyPlaces kPlaces{12, 200, 300, 3, true, 3, 4, 60, true};

void everyKindOfPlace(Console& con, KeyNotes& notes) {
  testing::everyKindOfPlace(con, notes, kPlaces);
}

// What a recording says was taken: one line per look at the keyboard, its point, step or idle,
// and its keys, without the clock's reading.
std::vector<std::string> keysTaken(const std::string& recording) {
  std::vector<std::string> lines;
  std::istringstream in(recording);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t at = line.find(" at:");
    const std::size_t after = at == std::string::npos ? at : line.find(' ', at + 1);
    lines.push_back(at == std::string::npos
                        ? line
                        : line.substr(0, at) + line.substr(std::min(after, line.size())));
  }
  return lines;
}

class ReplayExact : public ::testing::Test {
 protected:
  std::filesystem::path dir = fixtures::freshTestDir("replay_exact");

  struct Pair {
    Outcome live;
    Outcome replay;
    std::string liveRecording;
    std::string replayRecording;
  };

  Pair recordAndReplay(std::uint32_t seed, RandomClockKeyboard::Pace pace,
                       std::vector<Batch> batches, const Program& program) {
    Pair pair;
    const std::filesystem::path liveKeys = dir / "live.txt";
    const std::filesystem::path replayKeys = dir / "replay.txt";
    {
      RandomClockKeyboard keyboard(seed, pace, std::move(batches));
      ConsoleOptions options;
      options.recordPath = liveKeys.string();
      pair.live = testing::runOn(keyboard, std::move(options), program,
                                 [&keyboard](bool on) { keyboard.slow = on; });
    }
    pair.liveRecording = fixtures::readFile(liveKeys);
    ConsoleOptions options;
    std::string error;
    EXPECT_TRUE(parseKeyTokens(pair.liveRecording, true, options.script, error)) << error;
    options.scripted = true;
    options.recordPath = replayKeys.string();
    platform::HeadlessPlatform headless;
    pair.replay = testing::runOn(headless, std::move(options), program);
    pair.replayRecording = fixtures::readFile(replayKeys);
    return pair;
  }

  static void expectSame(const Pair& pair) {
    EXPECT_EQ(pair.live.status, 0);
    EXPECT_EQ(pair.replay.status, 0);
    EXPECT_EQ(keysTaken(pair.replayRecording), keysTaken(pair.liveRecording)) << pair.liveRecording;
    EXPECT_EQ(pair.replay.notes.log, pair.live.notes.log);
    EXPECT_EQ(pair.replay.screen, pair.live.screen);
  }
};

TEST_F(ReplayExact, RunsOnARandomClockReplayHeadlessKeyForKey) {
  int keysAfterAHandlerInADelay = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Odd seeds: a handler's drawing runs slow, as on a loaded machine; even: as fast as the rest.
    const RandomClockKeyboard::Pace pace{
        std::uniform_int_distribution<std::int64_t>(0, 400)(random), seed % 2 == 1 ? 2 : 400,
        std::uniform_int_distribution<std::int64_t>(0, 20000)(random)};
    const Pair pair = recordAndReplay(seed, pace, randomPresses(random), everyKindOfPlace);
    expectSame(pair);
    for (std::int64_t point : pair.live.notes.helpEndsInDelay) {
      if (pair.liveRecording.find("idle:" + std::to_string(point) + " ") != std::string::npos) {
        ++keysAfterAHandlerInADelay;
      }
    }
  }
  // The runs met the case that matters most: keys taken in a delay after a handler broke into it.
  EXPECT_GT(keysAfterAHandlerInADelay, 0);
}

// The clock leaps while the program draws before a tone, then stands still while the help
// handler that broke into the wait for that tone's end draws: the live wait goes on after the
// handler and takes Up there. The replay's clock, at the help key's recorded tick, finds the tone
// long over; Up must still be taken in that wait, not a point later.
void toneWaitBrokenInto(Console& con, KeyNotes& notes) {
  con.setKeyHandler(1, [&] {
    notes.setDrawing(true);
    notes.note(con, "help");
    con.locate(20, 1);
    con.print("help shown");
    con.delay(60);
    notes.setDrawing(false);
  });
  con.setKeyHandler(11, [&] { notes.note(con, "up"); });
  con.textScreen(40);
  for (int event : {1, 11}) con.setKeyEvent(event, KeyEventState::Enabled);
  for (int i = 0; i < 2000; ++i) con.locate(2, 1);  // some 600 ms on this clock
  con.tone(500, 10);                                // some 550 ms
  con.tone(600, 1);                                 // waits for the first to end
  notes.note(con, "tones");
  for (;;) notes.note(con, "after " + keyToken(con.waitKey()));
}

TEST_F(ReplayExact, AKeyTakenInAWaitThatAHandlerBrokeIntoIsTakenThereAgain) {
  const RandomClockKeyboard::Pace pace{300, 0, 0, true};
  const Pair pair =
      recordAndReplay(1, pace, {{750000, {press(KeyCode::F1)}}, {850000, {press(KeyCode::Up)}}},
                      toneWaitBrokenInto);
  expectSame(pair);
  // The case is there: Up's handler, which runs no operation, ran in the wait for the tone,
  // the point before "tones" (its end counts one).
  ASSERT_EQ(pair.live.notes.log.size(), 3u) << pair.liveRecording;
  EXPECT_EQ("up @" + std::to_string(pair.live.notes.points[2] - 1), pair.live.notes.log[1])
      << pair.liveRecording;
}

// A player who looks at the title for 65 s before pressing Up: the poll that gives a script up
// after a minute without keys must not give up a recording, whose keys come by point.
TEST(ReplayAfterALongWait, UpPressedAfterAMinuteOnTheTitleReachesTheMainMenu) {
  const std::filesystem::path dir = fixtures::freshTestDir("replay_long_wait");
  const std::filesystem::path keys = dir / "keys.txt";
  fixtures::writeFile(keys,
                      "# seed 1\n"
                      "# date 12-25-2026\n"
                      "idle:1478 at:1190.00 Up\n"
                      "idle:1489 at:1210.00 close\n");
  EXPECT_EQ(fixtures::runGame({"--headless", "--dir", dir.string(), "--dump", (dir / "d").string(),
                               "--keys-file", keys.string()}),
            0);
  const std::vector<std::filesystem::path> dumps = fixtures::textDumps(dir / "d");
  ASSERT_FALSE(dumps.empty());
  const std::string last = fixtures::readFile(dumps.back());
  EXPECT_NE(last.find("Your command?"), std::string::npos) << last;
}

}  // namespace
}  // namespace zod::console
