/*
 * Runs token text through parseKeyTokens and compares the scripted keys, waits and errors it
 * gives, then checks the helpers that sort keys into events, digits and lock-dependent text. The
 * parser returns success as a bool and fills the caller's vector and error string, so the tests
 * start each parse with fresh ones. The bool argument selects file rules, under which # begins a
 * comment.
 */
#include "common/console/key_script.h"

#include <gtest/gtest.h>

#include "common/console/keys.h"

namespace zod::console {
namespace {

struct TokenCase {
  const char* text;
  std::vector<std::string> keys;
};

class KeyTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(KeyTokens, ParseToTheKeysTheProgramReceives) {
  std::vector<ScriptedKey> out;
  std::string error;
  ASSERT_TRUE(parseKeyTokens(GetParam().text, false, out, error)) << error;
  std::vector<std::string> keys;
  for (const auto& k : out) keys.push_back(k.key);
  EXPECT_EQ(keys, GetParam().keys);
}

// Blank text is valid and gives no keys. The last case pins # as an ordinary key when file rules
// are off.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTokens,
    ::testing::Values(TokenCase{"a B 7", {"a", "B", "7"}},
                      TokenCase{"F1 f10 Up Down Left Right",
                                {functionKey(1), functionKey(10), cursorUpKey(), cursorDownKey(),
                                 cursorLeftKey(), cursorRightKey()}},
                      TokenCase{"Enter Esc Space Backspace", {"\r", "\x1b", " ", "\b"}},
                      TokenCase{"  \n\t ", {}}, TokenCase{"# .", {"#", "."}}));

TEST(KeyTokens, WaitsAddUpBeforeTheNextKey) {
  std::vector<ScriptedKey> out;
  std::string error;
  ASSERT_TRUE(parseKeyTokens("wait:5 wait:2.5 x y", false, out, error));
  // The size must hold before out is indexed. Both waits go to x, 5 + 2.5 = 7.5 ticks, and the sum
  // starts again from 0 for y.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_DOUBLE_EQ(out[0].waitTicksBefore, 7.5);
  EXPECT_DOUBLE_EQ(out[1].waitTicksBefore, 0);
}

TEST(KeyTokens, FilesTakeCommentsAndManyTokensALine) {
  std::vector<ScriptedKey> out;
  std::string error;
  ASSERT_TRUE(parseKeyTokens("# title\n1 2 # palette\n  F1\n", true, out, error));
  // Each comment ends with its line, so 1, 2 and F1 remain and F1 is at index 2.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].key, functionKey(1));
}

TEST(KeyTokens, UnknownTokensAreNamed) {
  for (const char* bad :
       {"F11", "hello", "wait:", "wait:-1", "wait:3x", "wait:inf", "wait:1e308", "at:nan"}) {
    std::vector<ScriptedKey> out;
    std::string error;
    // The valid a in front makes the parser fail on a later token, and the message must quote that
    // token as written. Even 1e308, a finite double, is refused as a wait.
    EXPECT_FALSE(parseKeyTokens(std::string("a ") + bad, false, out, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

TEST(Keys, EventsAndDigits) {
  EXPECT_EQ(keyEventOf(functionKey(1)), 1);
  EXPECT_EQ(keyEventOf(functionKey(10)), 10);
  EXPECT_EQ(keyEventOf(cursorUpKey()), kEventUp);
  EXPECT_EQ(keyEventOf(cursorLeftKey()), kEventLeft);
  EXPECT_EQ(keyEventOf(cursorRightKey()), kEventRight);
  EXPECT_EQ(keyEventOf(cursorDownKey()), kEventDown);
  // Zero means no event, so real events count from 1.
  EXPECT_EQ(keyEventOf("a"), 0);
  EXPECT_EQ(digitValue("7"), 7);
  EXPECT_EQ(digitValue("x"), 0);
  EXPECT_EQ(digitValue(functionKey(7)), 0);
}

TEST(Keys, LocksShapeWhatAPressGives) {
  using platform::KeyCode;
  using platform::KeyPress;
  const KeyPress a{KeyCode::Character, "a", false, false, false};
  const KeyPress shiftA{KeyCode::Character, "A", true, false, false};
  // The two flags are Num Lock, then Caps Lock. Caps Lock reverses Shift for letters, so both
  // together give a small a.
  EXPECT_EQ(translateKeyPress(a, false, false), "a");
  EXPECT_EQ(translateKeyPress(a, false, true), "A");
  EXPECT_EQ(translateKeyPress(shiftA, false, true), "a");
  EXPECT_EQ(translateKeyPress(shiftA, false, false), "A");
  const KeyPress ins{KeyCode::Keypad0, "", false, false, false};
  const KeyPress del{KeyCode::KeypadPeriod, "", false, false, false};
  EXPECT_EQ(translateKeyPress(ins, true, true), "0");
  EXPECT_EQ(translateKeyPress(del, true, true), ".");
  // With Num Lock off the keypad gives extended keys, whatever Caps Lock says.
  EXPECT_EQ(translateKeyPress(ins, false, true), extendedKey(82));
  const KeyPress keypadUp{KeyCode::Keypad8, "", false, false, false};
  EXPECT_EQ(keyEventOf(translateKeyPress(keypadUp, false, false)), kEventUp);
}

}  // namespace
}  // namespace zod::console
