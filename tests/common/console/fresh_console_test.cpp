// A screen switch starts the new screen in the default colours, as the PC's BASIC does (a switch
// to the mode already shown keeps the text colours and the graphics palette); a new program gets
// the whole console fresh, while the key script goes on.
#include <gtest/gtest.h>

#include <functional>

#include "common/console/console.h"
#include "common/console/keys.h"
#include "tests/support/headless_console.h"

namespace zod::console {
namespace {

using fixtures::HeadlessConsole;

struct SwitchCase {
  const char* name;
  std::function<void(Console&)> before;  // leaves some colour state
  std::function<void(Console&)> toScreen;
  int foreground, background, border;
  int graphicsBackground, graphicsPalette;  // checked on the graphics screen only
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

void text40InColour(Console& con) {
  con.textScreen(40);
  con.textColour(14, 1, 3);
}
void text80BlackOnGrey(Console& con) {
  con.textScreen(80);
  con.textColour(0, 7, 7);
  // Every case expects blinking to be enabled after the switch, including the two that begin here,
  // so the switch must leave it on whatever this write did to it, even when the mode stays the
  // same.
  con.writeModeRegister(8);
}
void graphicsInBlue(Console& con) {
  con.graphicsScreen();
  con.graphicsColour(17, 0);
  // Set after the graphics colours, so that the switch from graphics to graphics has text colours
  // 2 and 5 to keep, along with palette 0.
  con.textColour(2, 5);
}

class ScreenSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Runs the case's two steps on a new console and looks at the state they leave. Blinking and the
// cursor at row 1, column 1 are the same for all cases, so they are written here and not in the
// table.
TEST_P(ScreenSwitch, StartsInTheDefaultColours) {
  const SwitchCase& c = GetParam();
  HeadlessConsole rig;
  c.before(rig.con);
  c.toScreen(rig.con);
  const ScreenState& screen = rig.con.screen();
  EXPECT_EQ(rig.con.cursor().foreground, c.foreground);
  EXPECT_EQ(rig.con.cursor().background, c.background);
  EXPECT_EQ(screen.border, c.border);
  EXPECT_TRUE(screen.blinkEnabled);
  EXPECT_EQ(rig.con.cursor().row, 1);
  EXPECT_EQ(rig.con.cursor().column, 1);
  // The two graphics values of a case are compared only here; in the rows that end on a text
  // screen they are fillers.
  if (screen.mode == ScreenMode::Graphics) {
    EXPECT_EQ(screen.graphicsBackground, c.graphicsBackground);
    EXPECT_EQ(screen.graphicsPalette, c.graphicsPalette);
  } else {
    // Cleared in foreground 7 on the background in force.
    EXPECT_EQ(screen.textMemory[1], 0x07 | (c.background & 7) << 4);
  }
}

const auto toText40 = [](Console& con) { con.textScreen(40); };
// Differs from toText40 only in its second argument. That alone makes it another mode, so the
// colours go back to their defaults.
const auto toText40NoColour = [](Console& con) { con.textScreen(40, false); };
const auto toText80 = [](Console& con) { con.textScreen(80); };
const auto toGraphics = [](Console& con) { con.graphicsScreen(); };

// Rows that end in the mode they began in expect the old text colours, the others 7 on 0 with
// border 0. On the graphics screen only the palette survives: graphicsInBlue asks for background
// 17, yet 16 is expected after the switch, the same as when coming from text.
INSTANTIATE_TEST_SUITE_P(
    FromAnyColours, ScreenSwitch,
    ::testing::Values(
        SwitchCase{"TextToGraphics", text80BlackOnGrey, toGraphics, 7, 0, 0, 16, 1},
        SwitchCase{"GraphicsToText", graphicsInBlue, toText40, 7, 0, 0, 0, 0},
        SwitchCase{"GraphicsToGraphicsKeepsThePalette", graphicsInBlue, toGraphics, 2, 5, 0, 16, 0},
        SwitchCase{"TextToOtherWidth", text40InColour, toText80, 7, 0, 0, 0, 0},
        SwitchCase{"TextToOtherColourSwitch", text40InColour, toText40NoColour, 7, 0, 0, 0, 0},
        SwitchCase{"TextToTheSameModeKeepsTheColours", text40InColour, toText40, 14, 1, 3, 0, 0},
        SwitchCase{"TextToTheSameWidthAgain", text80BlackOnGrey, toText80, 0, 7, 7, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FreshConsole, ANewProgramGetsTheConsoleAsAtPowerOn) {
  HeadlessConsole rig("x F2 y");
  Console& con = rig.con;
  con.graphicsScreen();
  con.graphicsColour(20, 1);
  con.textColour(3, 2);
  con.locate(5, 6);
  con.showCursor(true);
  con.play("t240 o1 l8 ms c");
  int handlerRuns = 0;
  con.setKeyHandler(2, [&] { ++handlerRuns; });
  // While suspended, a press of F2 is kept instead of running the handler, which gives
  // startProgram a pending press to discard.
  con.setKeyEvent(2, KeyEventState::Suspended);
  int errors = 0;
  con.setErrorHandler([&](int) { ++errors; });
  con.delay(1000);  // "x" goes into the keyboard buffer, F2 is remembered

  con.startProgram();
  // A default-built console state is the reference, so most defaults need not be repeated here.
  const ProgramConsole fresh;
  const ProgramConsole& now = con.program();
  EXPECT_EQ(now.screen.mode, ScreenMode::Text);
  EXPECT_EQ(now.screen.columns, 80);
  EXPECT_EQ(now.screen.textMemory, fresh.screen.textMemory);
  EXPECT_EQ(now.screen.graphicsBackground, fresh.screen.graphicsBackground);
  EXPECT_EQ(now.cursor.foreground, 7);
  EXPECT_EQ(now.cursor.background, 0);
  EXPECT_EQ(now.cursor.row, 1);
  EXPECT_EQ(now.cursor.column, 1);
  EXPECT_FALSE(now.cursor.visible);
  EXPECT_TRUE(now.cursor.keyLabels);
  EXPECT_EQ(now.music.tempo, fresh.music.tempo);
  EXPECT_EQ(now.music.octave, fresh.music.octave);
  EXPECT_EQ(now.music.length, fresh.music.length);
  EXPECT_EQ(now.music.articulation, fresh.music.articulation);
  EXPECT_TRUE(now.keyBuffer.empty());
  for (int event = 1; event <= kKeyEventCount; ++event) {
    EXPECT_EQ(con.keyEvent(event), KeyEventState::Disabled) << event;
  }
  // Enabling the event is the moment a press left over from the old program would be delivered, so
  // the handler count is checked after it and not before.
  con.setKeyEvent(2, KeyEventState::Enabled);
  EXPECT_EQ(handlerRuns, 0) << "the old program's handler and its remembered press are gone";
  // Row 99 does not exist, so this call provokes an error that the old handler would have counted.
  con.locate(99);
  EXPECT_EQ(errors, 0) << "the old program's error handler is gone";
  // The key script goes on where it was.
  EXPECT_EQ(con.waitKey(), "y");
}

}  // namespace
}  // namespace zod::console
