// Which keys the feed gives at a point and moment: recorded keys where they were taken, scripted
// keys when their wait is over and their event can take them, a resumed recording in front.
#include <gtest/gtest.h>

#include "common/console/key_feed.h"
#include "common/console/keys.h"
#include "common/console/ticks.h"
#include "tests/support/test_support.h"

namespace zod::console {
namespace {

std::vector<ScriptedKey> parse(std::string_view tokens) {
  return fixtures::scriptedKeys(tokens).script;
}

struct TurnCase {
  const char* keys;
  std::int64_t point;
  KeyMoment moment;
  bool pressedHere;
  RecordedTurn turn;
};

TEST(KeyFeed, RecordedKeysComeAtTheirPointInTheirKindOfPlace) {
  const TurnCase cases[] = {
      {"step:5 a", 5, KeyMoment::Step, false, RecordedTurn::Due},
      {"step:5 a", 5, KeyMoment::Wait, false, RecordedTurn::Due},
      {"step:5 a", 4, KeyMoment::Step, false, RecordedTurn::NotNow},
      {"step:5 a", 4, KeyMoment::Wait, false, RecordedTurn::NotNow},
      {"step:5 a", 6, KeyMoment::Step, false, RecordedTurn::Due},  // late: pressed at once
      // Taken in a wait after point 5: the step that begins point 5 is too early for them.
      {"idle:5 a", 5, KeyMoment::Step, false, RecordedTurn::NotNow},
      {"idle:5 a", 5, KeyMoment::Wait, false, RecordedTurn::Due},
      {"idle:5 a", 6, KeyMoment::Step, false, RecordedTurn::Due},
      // A wait for a key with none due takes the next keys, but only one look's.
      {"idle:9 a", 5, KeyMoment::KeyWait, false, RecordedTurn::Early},
      {"idle:9 a", 5, KeyMoment::KeyWait, true, RecordedTurn::NotNow},
      {"a", 5, KeyMoment::KeyWait, false, RecordedTurn::NotNow},  // a plain scripted key
  };
  for (const TurnCase& c : cases) {
    const KeyFeed feed(parse(c.keys), true, 0);
    EXPECT_EQ(feed.recordedTurn(c.point, c.moment, c.pressedHere), c.turn)
        << c.keys << " at point " << c.point << ", moment " << static_cast<int>(c.moment);
  }
}

TEST(KeyFeed, ALookIsTakenWholeAndAClosedWindowEndsIt) {
  KeyFeed feed(parse("step:3 a b idle:3 c close idle:4 d"), true, 0);
  EXPECT_TRUE(feed.replaying());
  const KeyBatch first = feed.takeRecordedBatch(0);
  EXPECT_EQ(first.keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(first.closesWindow);
  EXPECT_TRUE(feed.recordedInWaitAfter(3));
  const KeyBatch second = feed.takeRecordedBatch(0);
  EXPECT_EQ(second.keys, (std::vector<std::string>{"c"}));
  EXPECT_TRUE(second.closesWindow);
  EXPECT_FALSE(feed.recordedInWaitAfter(3));
  EXPECT_TRUE(feed.recordedInWaitAfter(4));
}

TEST(KeyFeed, AScriptedKeyWaitsItsTimeFromTheLastPressAndForItsEvent) {
  KeyEventStates events{};
  KeyFeed feed(parse("a wait:10 F1"), true, 1000);
  EXPECT_FALSE(feed.replaying());
  EXPECT_EQ(feed.scriptKeyDue(events, false), 1000);
  EXPECT_EQ(feed.takeScriptKey(5000).keys, (std::vector<std::string>{"a"}));
  const int help = keyEventOf(functionKey(1));
  ASSERT_NE(help, 0);
  // The event of F1 is disabled: only a wait for a key takes it; polling alone never would.
  EXPECT_EQ(feed.scriptKeyDue(events, false), std::nullopt);
  EXPECT_EQ(feed.scriptKeyDue(events, true), 5000 + ticksToMicros(10));
  EXPECT_TRUE(feed.pollingCanRunOut(events));
  events[static_cast<std::size_t>(help)] = KeyEventState::Enabled;
  EXPECT_EQ(feed.scriptKeyDue(events, false), 5000 + ticksToMicros(10));
  EXPECT_FALSE(feed.pollingCanRunOut(events));
  feed.takeScriptKey(9000);
  EXPECT_TRUE(feed.ranOut());
  EXPECT_TRUE(feed.pollingCanRunOut(events));
  EXPECT_FALSE(feed.quietLongerThan(9000 + ticksToMicros(60), 60));
  EXPECT_TRUE(feed.quietLongerThan(9001 + ticksToMicros(60), 60));
}

TEST(KeyFeed, AResumedRecordingPlaysFirstAndGivesTheKeyboardBack) {
  KeyFeed feed({}, false, 0);
  bool ended = false;
  feed.resume(parse("idle:2 a"), 100, 5, [&] { ended = true; });
  EXPECT_TRUE(feed.resuming());
  EXPECT_TRUE(feed.replaying());
  EXPECT_TRUE(feed.recordedInWaitAfter(102));  // its points count from where it resumed
  EXPECT_FALSE(feed.resumeDone(110, true));    // its keys are not all pressed yet
  feed.takeRecordedBatch(0);
  EXPECT_FALSE(feed.resumeDone(104, false));
  EXPECT_TRUE(feed.resumeDone(104, true));  // a wait for a key ends it before its last point
  EXPECT_TRUE(feed.resumeDone(105, false));
  feed.endResume()();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(feed.resuming());
  EXPECT_FALSE(feed.replaying());
}

// The run's own scripted keys after a resumed recording stay its own: its last look does not
// take them with it.
TEST(KeyFeed, AResumedRecordingsLastLookLeavesTheScriptedKeysAfterIt) {
  KeyFeed feed(parse("x y"), true, 0);
  feed.resume(parse("idle:2 a b"), 100, 5, [] {});
  EXPECT_EQ(feed.takeRecordedBatch(0).keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(feed.nextIsRecorded());
  EXPECT_EQ(feed.takeScriptKey(0).keys, (std::vector<std::string>{"x"}));
  EXPECT_EQ(feed.takeScriptKey(0).keys, (std::vector<std::string>{"y"}));
  EXPECT_TRUE(feed.ranOut());
}

}  // namespace
}  // namespace zod::console
