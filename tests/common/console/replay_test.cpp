// Recording keys and replaying them: a run on a live keyboard (real-time clock that moves while
// the program computes, presses that come whenever they come) is recorded, and its recording
// replayed on the headless clock, or on a live clock of another pace, does exactly the same.
#include <gtest/gtest.h>

#include <deque>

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
using testing::everyKindOfPlace;
using testing::KeyNotes;
using testing::KeyPlaces;
using testing::Outcome;
using testing::press;

// A window's keyboard and clock without a window: time runs on by itself (drift_us each time the
// program reads it, as a real clock does while the program works), sleeps end early when a press
// comes, and the window is closed a while after the last press.
class LiveKeyboard final : public platform::Platform {
 public:
  LiveKeyboard(std::vector<Batch> batches, std::int64_t drift_us)
      : batches_(batches.begin(), batches.end()), drift_us_(drift_us) {}
  void present(const platform::Frame&) override {}
  bool pollInput(std::vector<KeyPress>& out) override {
    if (!batches_.empty() && batches_.front().at_us <= now_us_) {
      out.insert(out.end(), batches_.front().keys.begin(), batches_.front().keys.end());
      batches_.pop_front();
    }
    return !batches_.empty() || now_us_ < closeAt_us_;
  }
  void scheduleTone(double, std::int64_t, std::int64_t) override {}
  std::int64_t nowMicros() override { return now_us_ += drift_us_; }
  void waitUntil(std::int64_t wake_us) override {
    if (!batches_.empty()) wake_us = std::min(wake_us, batches_.front().at_us);
    now_us_ = std::max(now_us_, wake_us);
  }
  bool isHeadless() const override { return false; }

 private:
  std::deque<Batch> batches_;
  std::int64_t drift_us_;
  std::int64_t now_us_ = 0;
  std::int64_t closeAt_us_ = 4000000;
};

// Keys land in a different place on every try: long stretches without a wait, short delays, the
// help handler waits only for a delay of its own.
constexpr KeyPlaces kPlaces{8, 3000, 200, 2, false, 2, 2, 40, false};

Outcome runOn(platform::Platform& platform, ConsoleOptions options) {
  return testing::runOn(platform, std::move(options), [](Console& con, KeyNotes& notes) {
    everyKindOfPlace(con, notes, kPlaces);
  });
}

std::vector<Batch> livePresses() {
  std::vector<Batch> batches;
  std::int64_t t = 15000;
  const std::vector<std::vector<KeyPress>> keys = {
      {press(KeyCode::F1)},
      {character("a")},
      {press(KeyCode::F10), press(KeyCode::F10)},  // one look: the handler runs once
      {press(KeyCode::F10)},
      {press(KeyCode::Up)},
      {character("x")},
      {press(KeyCode::Up), press(KeyCode::F1)},
      {character("y")},
      {press(KeyCode::F10)},
      {character("z")},
      {press(KeyCode::F1)},
      {character("w")},
      {character("v")},
      {press(KeyCode::Up)},
      {character("u")},
  };
  for (const auto& k : keys) {
    batches.push_back(Batch{t, k});
    t += 61000;  // a prime-ish pace, so that presses fall in every kind of place
  }
  return batches;
}

class Replay : public ::testing::Test {
 protected:
  std::filesystem::path dir = fixtures::freshTestDir("replay");
  std::filesystem::path recording = dir / "keys.txt";

  Outcome recordLive() {
    LiveKeyboard keyboard(livePresses(), 9);
    ConsoleOptions options;
    options.recordPath = recording.string();
    options.recordSeed = 1234;
    return runOn(keyboard, std::move(options));
  }

  ConsoleOptions replayOptions() {
    ConsoleOptions options;
    std::string error;
    EXPECT_TRUE(parseKeyTokens(fixtures::readFile(recording), true, options.script, error))
        << error;
    options.scripted = true;
    return options;
  }
};

TEST_F(Replay, ARecordedLiveRunReplaysExactlyHeadless) {
  const Outcome live = recordLive();
  const std::string text = fixtures::readFile(recording);
  // The run took keys both in steps and in waits, and handlers ran: the cases that matter.
  ASSERT_NE(text.find("step:"), std::string::npos) << text;
  ASSERT_NE(text.find("idle:"), std::string::npos) << text;
  ASSERT_NE(text.find(" close"), std::string::npos) << text;
  EXPECT_EQ(live.status, 0);

  platform::HeadlessPlatform headless;
  const Outcome replay = runOn(headless, replayOptions());
  EXPECT_EQ(replay.notes.log, live.notes.log);
  EXPECT_EQ(replay.screen, live.screen);
  EXPECT_EQ(replay.status, 0);  // ended where the window was closed
}

TEST_F(Replay, AReplayOnALiveClockOfAnotherPaceIgnoresItsKeyboard) {
  const Outcome live = recordLive();
  // Other presses at other moments, and a clock three times as slow: none of it counts.
  std::vector<Batch> stray = {{1000, {character("q")}}, {90000, {press(KeyCode::F1)}}};
  LiveKeyboard other(stray, 23);
  const Outcome replay = runOn(other, replayOptions());
  EXPECT_EQ(replay.notes.log, live.notes.log);
  EXPECT_EQ(replay.screen, live.screen);
}

TEST_F(Replay, RecordingAReplayGivesTheSameRecording) {
  recordLive();
  const std::string first = fixtures::readFile(recording);
  ConsoleOptions options = replayOptions();
  const std::filesystem::path again = dir / "again.txt";
  options.recordPath = again.string();
  options.recordSeed = 1234;
  platform::HeadlessPlatform headless;
  runOn(headless, std::move(options));
  // The positions are the same; only the header's note and the ticks may differ.
  auto positions = [](const std::string& text) {
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_TRUE(parseKeyTokens(text, true, keys, error)) << error;
    std::vector<std::string> out;
    for (const ScriptedKey& k : keys) {
      out.push_back(std::to_string(k.point) + (k.inStep ? "s" : "i") + (k.batchStart ? "+" : "") +
                    k.token);
    }
    return out;
  };
  EXPECT_EQ(positions(fixtures::readFile(again)), positions(first));
  EXPECT_EQ(readRecordingHeader(fixtures::readFile(again)).seed, 1234u);
}

TEST_F(Replay, ScriptedKeysAreRecordedAndReplayedToo) {
  auto questions = [](Console& con) {
    std::string got;
    con.setKeyHandler(2, [&] { got += "<F2>"; });
    con.setKeyEvent(2, KeyEventState::Enabled);
    for (int i = 0; i < 3; ++i) {
      con.delay(100);
      got += con.waitKey();
    }
    return got;
  };
  ConsoleOptions options = fixtures::scriptedKeys("a wait:20 F2 b c");
  options.recordPath = recording.string();
  std::string scripted;
  {
    platform::HeadlessPlatform headless;
    Console con(headless, options);
    scripted = questions(con);
  }
  EXPECT_EQ(scripted, "a<F2>bc");
  platform::HeadlessPlatform headless;
  Console con(headless, replayOptions());
  EXPECT_EQ(questions(con), scripted);
}

TEST(ReplayDate, ARecordedRunReportsTheDateItBeganOnAndWritesItDown) {
  const std::filesystem::path dir = fixtures::freshTestDir("replay");
  platform::HeadlessPlatform headless;
  ConsoleOptions options;
  options.recordPath = (dir / "keys.txt").string();
  options.fixedDate = "07-04-1987";
  Console con(headless, options);
  EXPECT_EQ(con.date(), "07-04-1987");
  EXPECT_EQ(readRecordingHeader(fixtures::readFile(dir / "keys.txt")).date, "07-04-1987");
}

TEST(ReplayFile, AnUnwritableRecordingIsReported) {
  platform::HeadlessPlatform headless;
  ConsoleOptions options;
  options.recordPath = "/nonexistent-dir/keys.txt";
  Console con(headless, options);
  EXPECT_FALSE(con.recordingOk());
}

}  // namespace
}  // namespace zod::console
