// The tokens of recordings and of timed scripts: positions, at:, coded keys and the header.
#include <gtest/gtest.h>

#include "common/console/key_script.h"
#include "common/console/keys.h"

namespace zod::console {
namespace {

// The tests turn token text into ScriptedKey entries with parseKeyTokens and check the position,
// time and key each one carries. Later tests go the other way first: keyToken, formatRecordedBatch
// and formatRecordingHeader write text that is then read back and compared. This helper serves
// text that must be accepted; the refusal tests call parseKeyTokens directly, since they need its
// false result and its message.
std::vector<ScriptedKey> parse(std::string_view text) {
  std::vector<ScriptedKey> out;
  std::string error;
  EXPECT_TRUE(parseKeyTokens(text, true, out, error)) << error;
  return out;
}

TEST(RecordedTokens, PositionsGroupTheKeysTakenInOneLook) {
  // A position opens a batch that lasts until the next position, so the first line gives two
  // entries at point 5 and only the first has batchStart. Step 5 may be followed by idle 5, and
  // idle 5 may occur twice.
  const auto keys = parse("step:5 at:1.5 F10 F10\nidle:5 at:2 a\nidle:5 b\nidle:9 close\n");
  // ASSERT rather than EXPECT, because the indexing below needs all five entries.
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].point, 5);
  EXPECT_TRUE(keys[0].inStep);
  EXPECT_TRUE(keys[0].batchStart);
  EXPECT_DOUBLE_EQ(keys[0].notBeforeTick, 1.5);
  EXPECT_EQ(keys[1].key, functionKey(10));
  EXPECT_FALSE(keys[1].batchStart);  // the same look as the first
  EXPECT_EQ(keys[1].point, 5);
  EXPECT_FALSE(keys[2].inStep);
  EXPECT_TRUE(keys[2].batchStart);
  EXPECT_TRUE(keys[3].batchStart);  // another look at the same point
  // close is an entry of its own, with a position like a key, and not a mark on the key before it.
  EXPECT_TRUE(keys[4].closesWindow);
  EXPECT_EQ(keys[4].point, 9);
}

TEST(RecordedTokens, PlainKeysMayComeFirstAndTakeAt) {
  // Before the first position a key has point -1, and at: applies to the key that follows it: y
  // waits for tick 40.
  const auto keys = parse("x at:40 y step:3 z");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].point, -1);
  EXPECT_DOUBLE_EQ(keys[1].notBeforeTick, 40);
  EXPECT_EQ(keys[1].point, -1);
  EXPECT_EQ(keys[2].point, 3);
}

// For each text the call must fail and the message must contain the token at fault, so that a
// player can find the place in a long recording.
TEST(RecordedTokens, MalformedRecordingsAreRefusedWithTheToken) {
  struct Bad {
    const char* text;
    const char* named;
  };
  const Bad cases[] = {
      {"step:4 a step:3 b", "step:3"},  // back in time
      {"idle:4 a step:4 b", "step:4"},  // a step comes before the waits of its point
      {"step:4 a step:4 b", "step:4"},  // one look a step
      {"step:4 idle:5 a", "idle:5"},    // a position without keys
      {"step:4 a wait:3 b", "wait:3"},  // no waits among recorded keys
      {"step:4 a at:3 b", "at:3"},      // at: belongs right after the position
      {"step:-1 a", "step:-1"},
      {"idle:x a", "idle:x"},
      {"at:z a", "at:z"},
      {"code:0", "code:0"},
      {"scan:300", "scan:300"},
  };
  for (const Bad& c : cases) {
    std::vector<ScriptedKey> out;
    std::string error;
    EXPECT_FALSE(parseKeyTokens(c.text, true, out, error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
  }
  std::vector<ScriptedKey> out;
  std::string error;
  // Here the position is the last token, so no later token reveals the missing key; the check has
  // to come at the end of the text.
  EXPECT_FALSE(parseKeyTokens("a step:4", true, out, error));
  EXPECT_NE(error.find("no key"), std::string::npos) << error;
}

// The list mixes printable characters, control codes and extended keys, since each must survive
// the trip through text unchanged and come back as exactly one key.
TEST(RecordedTokens, EveryKeyWritesAsATokenThatReadsBackAsIt) {
  std::vector<std::string> keys = {"\r",
                                   "\x1b",
                                   " ",
                                   "\b",
                                   "\t",
                                   "#",
                                   "a",
                                   "Z",
                                   "~",
                                   "\x01",
                                   "\x1a",
                                   "\x7f",
                                   cursorUpKey(),
                                   cursorLeftKey(),
                                   extendedKey(71),
                                   extendedKey(133),
                                   extendedKey(15)};
  for (int n = 1; n <= 10; ++n) keys.push_back(functionKey(n));
  for (const std::string& key : keys) {
    const std::string token = keyToken(key);
    std::vector<ScriptedKey> out;
    std::string error;
    ASSERT_TRUE(parseKeyTokens(token, true, out, error)) << token << ": " << error;
    ASSERT_EQ(out.size(), 1u) << token;
    EXPECT_EQ(out[0].key, key) << token;
  }
  // 35 is the character code of #.
  EXPECT_EQ(keyToken("#"), "code:35");  // would start a comment
  EXPECT_EQ(keyToken(functionKey(7)), "F7");
}

TEST(RecordedTokens, ABatchLineReadsBackAtItsPosition) {
  // The time is rounded to two decimals, so 56.789 is written as 56.79, and false as the second
  // argument gives idle rather than step.
  const std::string line =
      formatRecordedBatch(1234, false, 56.789, {"a", functionKey(2), "#"}, false);
  EXPECT_EQ(line, "idle:1234 at:56.79 a F2 code:35\n");
  // A batch without keys is still valid when the window closes in it: its line holds close alone.
  // Three keys and that close make four entries, and 1240 comes after 1234 because positions may
  // not go back.
  const auto keys = parse(line + formatRecordedBatch(1240, true, 60, {}, true));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[2].key, "#");
  EXPECT_TRUE(keys[3].closesWindow);
  EXPECT_TRUE(keys[3].inStep);
}

TEST(RecordingHeader, SeedAndDateReadBack) {
  const std::string text =
      formatRecordingHeader(RecordingHeader{4000000000u, "12-22-2026"}, "kelmir --seed 4");
  const RecordingHeader back = readRecordingHeader(text + "idle:3 x\n");
  EXPECT_EQ(back.seed, 4000000000u);
  EXPECT_EQ(back.date, "12-22-2026");
  std::vector<ScriptedKey> out;
  std::string error;
  // The header consists of # lines, so the same recording text can go to both readers without
  // being split first.
  EXPECT_TRUE(parseKeyTokens(text, true, out, error)) << error;  // only comments
  EXPECT_TRUE(out.empty());
}

TEST(RecordingHeader, AbsentOrMalformedLinesGiveNothing) {
  for (const char* text :
       {"", "x y", "# seed\n", "# seed 12x\n", "# seed -3\n", "#seed 5\n", "# date 1-2-3\n"}) {
    const RecordingHeader header = readRecordingHeader(text);
    EXPECT_FALSE(header.seed) << text;
    EXPECT_EQ(header.date, "") << text;
  }
}

}  // namespace
}  // namespace zod::console
