// The comfort keys: which chords are the window's, that none of them is ever a game key, and the
// Ctrl+digit stand-ins for the function keys.
#include "common/platform/comfort_keys.h"

#include <gtest/gtest.h>

#include "common/console/keys.h"

namespace zod::platform {
namespace {

// Checks how a key press is shared out between the window and the game. Each press goes to
// comfortActionOf, which names the window's action or None, and character chords that have an
// action must also come out of translateKeyPress as an empty string, so one press can't do both.
// Ctrl with a digit goes the other way: it has no window action and gives the game a function key.
// The last test holds the help text to the chords it has to name.
KeyPress chord(const char* text, bool ctrl, bool alt, bool shift = false) {
  return KeyPress{KeyCode::Character, text, shift, ctrl, alt};
}
// The text is empty because these keys are told by their code alone; Alt is the only modifier the
// cases need.
KeyPress special(KeyCode code, bool alt = false) {
  return KeyPress{code, "", false, false, alt};
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ComfortCase {
  const char* name;
  KeyPress press;
  ComfortAction action;
};

// GoogleTest finds this by its name and argument type when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ComfortCase& c, std::ostream* out) {
  *out << c.name;
}

class ComfortKeys : public ::testing::TestWithParam<ComfortCase> {};

TEST_P(ComfortKeys, MapToTheirActionAndNeverReachTheGame) {
  const ComfortCase& c = GetParam();
  EXPECT_EQ(comfortActionOf(c.press), c.action);
  // Only character chords are held to this; Alt+Enter, F11 and F12 are checked for their action
  // alone.
  if (c.action != ComfortAction::None && c.press.code == KeyCode::Character) {
    // Under any lock, the chord gives the game nothing it could take for a key.
    for (bool lock : {false, true}) {
      // Both lock arguments get the same value, so the chord is tried with the two locks off and
      // then with both on.
      EXPECT_EQ(console::translateKeyPress(c.press, lock, lock), "") << c.name;
    }
  }
}

// The plus sign is given with Shift, as it is typed on a US keyboard, and Ctrl+= is that same key
// without it. Ctrl and Alt held together make no chord, even with M, which is one under Alt alone.
const ComfortCase kComfortCases[] = {
    {"AltEnter", special(KeyCode::Enter, true), ComfortAction::ToggleFullScreen},
    {"F11", special(KeyCode::F11), ComfortAction::ToggleFullScreen},
    {"CtrlPlus", chord("+", true, false, true), ComfortAction::Larger},
    {"CtrlEquals", chord("=", true, false), ComfortAction::Larger},
    {"AltPlus", chord("+", false, true, true), ComfortAction::Larger},
    {"CtrlMinus", chord("-", true, false), ComfortAction::Smaller},
    {"AltMinus", chord("-", false, true), ComfortAction::Smaller},
    {"AltA", chord("a", false, true), ComfortAction::ToggleAspect},
    {"AltShiftA", chord("A", false, true, true), ComfortAction::ToggleAspect},
    {"F12", special(KeyCode::F12), ComfortAction::Screenshot},
    {"AltS", chord("s", false, true), ComfortAction::Screenshot},
    {"AltM", chord("m", false, true), ComfortAction::ToggleMute},
    // The game's own keys stay the game's.
    {"Enter", special(KeyCode::Enter), ComfortAction::None},
    {"Plus", chord("+", false, false, true), ComfortAction::None},
    {"Minus", chord("-", false, false), ComfortAction::None},
    {"LetterA", chord("a", false, false), ComfortAction::None},
    {"CtrlA", chord("a", true, false), ComfortAction::None},  // the control character
    {"CtrlAltM", chord("m", true, true), ComfortAction::None},
    {"F10", special(KeyCode::F10), ComfortAction::None},
    {"Keypad5", special(KeyCode::Keypad5), ComfortAction::None},
};

std::string comfortName(const ::testing::TestParamInfo<ComfortCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(Cases, ComfortKeys, ::testing::ValuesIn(kComfortCases), comfortName);

TEST(FunctionKeyStandIns, CtrlDigitsGiveF1ToF10) {
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string text(1, static_cast<char>('0' + digit));
    const KeyPress press = chord(text.c_str(), true, false);
    // If the window took the chord for itself, the function key could not get to the game.
    EXPECT_EQ(comfortActionOf(press), ComfortAction::None);
    // There is no F0, so 0 stands for F10, while 1 to 9 give the key of their own number.
    EXPECT_EQ(console::translateKeyPress(press, false, false),
              console::functionKey(digit == 0 ? 10 : digit))
        << digit;
  }
  // Plain digits stay digits; Ctrl with a shifted digit and Ctrl+Alt with one give nothing.
  EXPECT_EQ(console::translateKeyPress(chord("4", false, false), false, false), "4");
  EXPECT_EQ(console::translateKeyPress(chord("$", true, false, true), false, false), "");
  EXPECT_EQ(console::translateKeyPress(chord("4", true, true), false, false), "");
}

TEST(ComfortKeysHelp, NamesEveryChord) {
  const std::string help(comfortKeysHelp());
  for (const char* name :
       {"Alt+Enter", "F11", "Ctrl+Plus", "Ctrl+Minus", "Alt+A", "F12", "Alt+S", "Alt+M"}) {
    // The names are matched letter for letter, so rewording a chord in the help means changing
    // this list too.
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace zod::platform
