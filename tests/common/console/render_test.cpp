// The frame in the standard CGA colours and the text dump, for all three screens.
#include <gtest/gtest.h>

#include <string>

#include "common/console/font.h"
#include "common/console/render.h"
#include "common/console/text.h"

namespace zod::console {
namespace {

// The tests set up a ScreenState through the console's own calls or by writing its memory, then
// look at it in two ways: renderFrame's pixels and textDump's text. Pixel checks go through at and
// expectCell, which compare with the font and with the colours below, written as 0xRRGGBB. A mode
// has to be set before text or pixels are put on the screen, since the mode decides how that
// memory is read.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kRed = 0xAA0000;
// Colour 6 breaks the pattern of the dark colours: its green is 55 instead of AA, which makes
// brown out of dark yellow.
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kLightGrey = 0xAAAAAA;
constexpr std::uint32_t kDarkGrey = 0x555555;
constexpr std::uint32_t kYellow = 0xFFFF55;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t at(const platform::Frame& frame, int x, int y) {
  // Pixels lie row by row, so (319, 199) in a frame 320 wide is index 63999. x and y must be
  // inside the frame.
  return frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
}

// Checks that the cell at (column, row), 1-based, shows the glyph of code in ink on paper.
void expectCell(const platform::Frame& frame, int row, int column, std::uint8_t code,
                std::uint32_t ink, std::uint32_t paper) {
  const Glyph& glyph = font8x8()[code];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The top bit of a glyph byte is the leftmost pixel, so x = 0 tests 0x80 and x = 7 tests
      // 0x01.
      const bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      // Row 3, column 80 covers x 632 to 639 and y 16 to 23. A mismatch ends this helper at once,
      // so a wrong cell reports one pixel and not 64.
      ASSERT_EQ(at(frame, (column - 1) * 8 + x, (row - 1) * 8 + y), lit ? ink : paper)
          << "code " << int{code} << " pixel " << x << "," << y;
    }
  }
}

TEST(Frame, NativeResolutionOfEachScreen) {
  ScreenState screen;
  TextCursor cursor;
  platform::Frame frame;
  setTextMode(screen, cursor, 80);
  renderFrame(screen, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 200);
  EXPECT_EQ(frame.pixels.size(), 640u * 200u);
  setTextMode(screen, cursor, 40);
  // The same frame is used again on purpose: renderFrame must change its size from 640 to 320 and
  // leave no old pixels at the end.
  renderFrame(screen, frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.pixels.size(), 320u * 200u);
  setGraphicsMode(screen, cursor);
  renderFrame(screen, frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.height, 200);
}

TEST(Frame, TextCellsShowTheirGlyphInTheAttributeColours) {
  ScreenState screen;
  TextCursor cursor;
  setTextMode(screen, cursor, 80);
  cursor.foreground = 14;
  cursor.background = 1;
  cursor.row = 3;
  // The last column: the character must be drawn here and not carried over to the next row.
  cursor.column = 80;
  printText(screen, cursor, "A");
  cursor.foreground = 6;
  cursor.background = 0;
  // Printing on the bottom row must not scroll the screen, or the A checked below would have left
  // row 3.
  cursor.row = 25;
  cursor.column = 1;
  printText(screen, cursor, "\xC9");  // a box corner, in brown
  platform::Frame frame;
  renderFrame(screen, frame);
  expectCell(frame, 3, 80, 'A', kYellow, kBlue);
  expectCell(frame, 25, 1, 0xC9, kBrown, kBlack);
  expectCell(frame, 1, 1, ' ', kLightGrey, kBlack);
}

struct BlinkCase {
  std::uint8_t attribute;
  bool blinkEnabled;
  std::uint32_t ink;
  std::uint32_t paper;
};

// The low four bits are the ink and the next three the paper. 0x84 is ink 4 on paper 0 with the
// top bit set; with blinking off that bit adds 8 to the paper, which gives colour 8, dark grey.
TEST(Frame, TheTopAttributeBitIsBlinkOrABrightBackground) {
  const BlinkCase cases[] = {
      {0x84, true, kRed, kBlack},        // blinking red on black, shown steady
      {0x84, false, kRed, kDarkGrey},    // the same byte with blinking off: dark grey paper
      {0xF0, true, kBlack, kLightGrey},  // background 15 with blinking on: light grey
      {0xF0, false, kBlack, kWhite},     // and with it off: white
      {0x1E, false, kYellow, kBlue},     // no top bit: the same either way
  };
  for (const auto& c : cases) {
    ScreenState screen;
    TextCursor cursor;
    setTextMode(screen, cursor, 40);
    screen.textMemory[0] = 'M';
    screen.textMemory[1] = c.attribute;
    // Set after setTextMode, so the case decides the value whatever the mode change leaves there.
    screen.blinkEnabled = c.blinkEnabled;
    platform::Frame frame;
    renderFrame(screen, frame);
    SCOPED_TRACE(testing::Message()
                 << "attribute " << int{c.attribute} << " blink " << c.blinkEnabled);
    expectCell(frame, 1, 1, 'M', c.ink, c.paper);
  }
}

TEST(Frame, GraphicsPixelsShowTheBackgroundAndPaletteColours) {
  ScreenState screen;
  TextCursor cursor;
  setGraphicsMode(screen, cursor);
  screen.graphicsBackground = 17;  // 16 + 1: blue
  screen.graphicsPalette = 0;
  // The pixel in column v gets value v, so the top row shows all four values side by side.
  for (int v = 0; v < 4; ++v) putPixel(screen, v, 0, v);
  platform::Frame frame;
  renderFrame(screen, frame);
  EXPECT_EQ(at(frame, 0, 0), kBlue);
  // The expected colour comes from the console's own lookup functions, so this checks that
  // renderFrame agrees with them, not which colours the palette holds.
  for (int v = 1; v < 4; ++v) EXPECT_EQ(at(frame, v, 0), cgaColour(graphicsColourIndex(screen, v)));
  // A pixel nobody drew has value 0 and so shows the background too.
  EXPECT_EQ(at(frame, 319, 199), kBlue);
}

TEST(TextDump, TwentyFiveLinesOfTheScreenWidthWithTrailingBlanks) {
  for (const int columns : {40, 80}) {
    ScreenState screen;
    TextCursor cursor;
    setTextMode(screen, cursor, columns);
    printText(screen, cursor, "Hi");
    const std::string dump = textDump(screen);
    // One more for the newline: 80 columns give 81 characters a line and 2025 in all. This holds
    // only while the text is plain ASCII, as each blank and letter is one byte.
    const std::size_t lineLength = static_cast<std::size_t>(columns) + 1;
    ASSERT_EQ(dump.size(), 25 * lineLength) << columns;
    for (std::size_t line = 0; line < 25; ++line)
      EXPECT_EQ(dump[line * lineLength + lineLength - 1], '\n');
    EXPECT_EQ(dump.substr(0, lineLength),
              "Hi" + std::string(static_cast<std::size_t>(columns) - 2, ' ') + "\n");
  }
}

TEST(TextDump, PcCharactersComeOutAsUtf8AndCodeZeroAsBlank) {
  ScreenState screen;
  TextCursor cursor;
  setTextMode(screen, cursor, 40);
  // The length is given because the text contains a zero byte, where a plain C string would end.
  // Seven characters leave 33 blanks of the 40 columns.
  printText(screen, cursor, std::string("\xC9\xCD\xBB\x18\xB1\x00|", 7));
  const std::string dump = textDump(screen);
  EXPECT_EQ(dump.substr(0, dump.find('\n')),
            "\u2554\u2550\u2557\u2191\u2592 |" + std::string(33, ' '));
}

// One line alone is what the whole dump has on that line, on each screen and with characters of
// every spelling length; a row off the screen is empty.
TEST(TextDump, ARowAloneIsThatLineOfTheWholeDump) {
  for (const ScreenMode mode : {ScreenMode::Text, ScreenMode::Graphics}) {
    for (const int columns : {40, 80}) {
      ScreenState screen;
      TextCursor cursor;
      if (mode == ScreenMode::Text) {
        setTextMode(screen, cursor, columns);
      } else {
        setGraphicsMode(screen, cursor);
      }
      for (int row = 1; row <= 25; ++row) {
        cursor.row = row;
        // Each row starts one column further right, so no two lines are alike and a wrong row
        // can't match by chance. Row 25 ends at column 31, which still fits in 40.
        cursor.column = row;
        writeText(screen, cursor, std::string("A\xC9\xB1z\x00", 5) + std::to_string(row));
      }
      const std::string dump = textDump(screen);
      std::size_t begin = 0;
      for (int row = 1; row <= 25; ++row) {
        // Lines are found by their newline and not by a fixed length, as box and shade characters
        // take three bytes each in UTF-8.
        const std::size_t end = dump.find('\n', begin);
        EXPECT_EQ(textDumpRow(screen, row), dump.substr(begin, end - begin))
            << (mode == ScreenMode::Text ? "text " : "graphics ") << columns << " row " << row;
        begin = end + 1;
      }
      // Rows count from 1 to 25, so 0 and 26 are the nearest ones outside.
      EXPECT_EQ(textDumpRow(screen, 0), "");
      EXPECT_EQ(textDumpRow(screen, 26), "");
    }
  }
}

}  // namespace
}  // namespace zod::console
