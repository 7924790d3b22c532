// The title screen and the palette menu, driven by scripted keys on the headless console.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "setup/palette_menu.h"
#include "setup/title_screen.h"
#include "tests/support/headless_console.h"
#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::setup {
namespace {

struct PaletteCase {
  int choice;
  std::int16_t background;
  std::int16_t palette;
};

class PaletteChoices : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteChoices, StoreTheirBackgroundAndPalette) {
  const PaletteChoice got = paletteForChoice(GetParam().choice);
  EXPECT_EQ(got.backgroundColour, GetParam().background);
  EXPECT_EQ(got.paletteNumber, GetParam().palette);
}

// Choices 3 and 7 differ in more than the palette; out-of-range choices count as 1.
INSTANTIATE_TEST_SUITE_P(AllChoices, PaletteChoices,
                         ::testing::Values(PaletteCase{1, 16, 0}, PaletteCase{2, 17, 0},
                                           PaletteCase{3, 21, 0}, PaletteCase{4, 20, 0},
                                           PaletteCase{5, 16, 1}, PaletteCase{6, 17, 1},
                                           PaletteCase{7, 18, 1}, PaletteCase{8, 20, 1},
                                           PaletteCase{0, 16, 0}, PaletteCase{9, 16, 0},
                                           PaletteCase{-3, 16, 0}));

using fixtures::HeadlessConsole;

TEST(PaletteMenu, KeyPicksTheChoiceAndLeavesTheGraphicsScreen) {
  for (const char* key : {"7", "x", "0", "Enter"}) {
    HeadlessConsole rig(key);
    const PaletteChoice got = choosePalette(rig.con);
    const PaletteChoice want = paletteForChoice(std::string(key) == "7" ? 7 : 1);
    EXPECT_EQ(got.backgroundColour, want.backgroundColour) << key;
    EXPECT_EQ(rig.con.screen().mode, console::ScreenMode::Graphics);
    EXPECT_EQ(rig.con.screen().graphicsBackground, want.backgroundColour);
    EXPECT_EQ(rig.con.screen().graphicsPalette, want.paletteNumber);
  }
}

TEST(PaletteMenu, SampleStripsUseBrightBackgroundsWithBlinkingOff) {
  // With no keys the menu stops at its question, which is the moment to look at.
  HeadlessConsole probe("");
  ASSERT_TRUE(fixtures::ranOutOfKeys([&] { choosePalette(probe.con); }))
      << "the menu should wait for a key";
  const console::ScreenState& screen = probe.con.screen();
  EXPECT_FALSE(screen.blinkEnabled);
  EXPECT_EQ(screen.columns, 40);
  const auto attributeAt = [&](int row, int column) {
    return fixtures::attributeAt(screen, row, column);
  };
  EXPECT_EQ(attributeAt(5, 4) >> 4, 8);    // choice 1's strip: dark grey
  EXPECT_EQ(attributeAt(9, 37) >> 4, 13);  // choice 3's strip runs to column 37
  EXPECT_EQ(attributeAt(9, 38) >> 4, 7);   // and no further
  EXPECT_EQ(attributeAt(6, 4) & 15, 14);   // "   1    brown   " in yellow
}

TEST(Title, KeyIsNoticedAtTheEndOfAStrokeAndTonesSoundTwiceAStroke) {
  const std::string log = (fixtures::freshTestDir("zod_title_tones") / "tones.log").string();
  HeadlessConsole rig("wait:20 Enter", log);
  runTitle(rig.con);
  const std::vector<fixtures::LoggedTone> tones = rig.tones();
  ASSERT_GE(tones.size(), 4u);
  ASSERT_EQ(tones.size() % 2, 0u);  // whole strokes only
  for (std::size_t i = 0; i < tones.size(); i += 2) {
    EXPECT_EQ(tones[i], (fixtures::LoggedTone{80, 3}));
    EXPECT_EQ(tones[i + 1], (fixtures::LoggedTone{70, 1}));
  }
}

TEST(Title, F1LeavesAtOnceAndIsDisarmedAfterwards) {
  HeadlessConsole rig("F1 F1");
  runTitle(rig.con);
  // The first F1 left during the first stroke's tones ...
  EXPECT_LT(rig.con.nowTicks(), 4.0);
  // ... and F1 has no use afterwards: it is an ordinary key again.
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Disabled);
  EXPECT_EQ(rig.con.waitKey(), console::functionKey(1));
}

}  // namespace
}  // namespace zod::setup
