// Text output on the text and graphics screens, checked against what the PC's BASIC prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console/font.h"
#include "common/console/render.h"
#include "common/console/text.h"

namespace zod::console {
namespace {

// --- number format ----------------------------------------------------------------------------

struct IntegerCase {
  int value;
  const char* text;
};

TEST(NumberFormat, IntegersHaveSignOrBlankAndOneTrailingBlank) {
  // The sign takes a cell even when it is a blank, so 5 and -5 are equally wide. The smallest int
  // is written as a difference because 2147483648 does not fit an int.
  const IntegerCase cases[] = {{0, " 0 "},
                               {5, " 5 "},
                               {-5, "-5 "},
                               {32767, " 32767 "},
                               {-32768, "-32768 "},
                               {100, " 100 "},
                               {2147483647, " 2147483647 "},
                               {-2147483647 - 1, "-2147483648 "}};
  for (const auto& c : cases) EXPECT_EQ(formatInteger(c.value), c.text) << c.value;
}

struct RealCase {
  float value;
  const char* text;
};

// The expected texts are what the interpreter prints for the same single-precision values.
TEST(NumberFormat, RealsPrintAsTheInterpreterPrintsSingles) {
  // 1e-7 needs seven places and stays .0000001, while 1e-8 needs eight and becomes 1E-08; 1/1024
  // is .0009765625, ten places, and becomes 9.765625E-04. At the other end 12345678 is rounded to
  // seven digits, 1.234568E+07. Negative zero loses its sign.
  const RealCase cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.5f, " 1.5 "},
      {0.25f, " .25 "},
      {-3.0f, "-3 "},
      {5.0f, " 5 "},
      {-0.5f, "-.5 "},
      {0.1f, " .1 "},
      {0.001f, " .001 "},
      {100.0f, " 100 "},
      {32767.0f, " 32767 "},
      {-32768.0f, "-32768 "},
      {65536.0f, " 65536 "},
      {123.456f, " 123.456 "},
      {99999.99f, " 99999.99 "},
      {123456.7f, " 123456.7 "},
      {1234567.0f, " 1234567 "},
      {7000000.0f, " 7000000 "},
      {9999999.0f, " 9999999 "},
      // Its own rounding: 1/3 and 1/7 round up in the last digit where IEEE rounding would not.
      {1.0f / 3.0f, " .3333334 "},
      {-1.0f / 3.0f, "-.3333334 "},
      {2.0f / 3.0f, " .6666667 "},
      {1.0f / 7.0f, " .1428572 "},
      {10.0f / 3.0f, " 3.333333 "},
      // Past seven digits, or too far below the point, the exponent form takes over.
      {1e7f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {16777216.0f, " 1.677722E+07 "},
      {1e38f, " 1E+38 "},
      {1e-7f, " .0000001 "},
      {2.5e-5f, " .000025 "},
      {1e-8f, " 1E-08 "},
      {0.0001234567f, " 1.234567E-04 "},
      {1.0f / 1024.0f, " 9.765625E-04 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
}

TEST(NumberFormat, RealsBeyondTheInterpretersRangeStayPrintable) {
  // Both values are finite IEEE singles: the first is clamped to the limit, the second, a
  // subnormal, is taken as zero.
  EXPECT_EQ(formatReal(3e38f), " 1.701412E+38 ");  // its largest single
  EXPECT_EQ(formatReal(1e-40f), " 0 ");            // far below its smallest
}

// --- text screen -------------------------------------------------------------------------------

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { setTextMode(screen, cursor, 40); }

  void at(int row, int column) {
    cursor.row = row;
    cursor.column = column;
  }
  // The character bytes of row r (1-based), trailing blanks removed.
  std::string row(int r) const {
    std::string line;
    // A cell is two bytes, character then attribute, in row order: on 40 columns row 2, column 1
    // is byte ((2 - 1) * 40 + 0) * 2 = 80.
    for (int c = 1; c <= screen.columns; ++c) {
      line += static_cast<char>(
          screen.textMemory[static_cast<std::size_t>(((r - 1) * screen.columns + c - 1) * 2)]);
    }
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }
  std::uint8_t attributeAt(int r, int c) const {
    return screen.textMemory[static_cast<std::size_t>(((r - 1) * screen.columns + c - 1) * 2 + 1)];
  }
  // Gives each row that scrolls a text of its own, so a test can tell how far it moved.
  void labelRows() {
    for (int r = 1; r <= 24; ++r) {
      at(r, 1);
      printText(screen, cursor, "row" + std::to_string(r));
    }
  }

  ScreenState screen;
  TextCursor cursor;
};

TEST_F(TextScreen, TextWrapsAtTheLastColumn) {
  printText(screen, cursor, std::string(45, 'x'));
  EXPECT_EQ(row(1), std::string(40, 'x'));
  EXPECT_EQ(row(2), "xxxxx");
  EXPECT_EQ(cursor.row, 2);
  EXPECT_EQ(cursor.column, 6);
}

TEST_F(TextScreen, AFullRowLeavesTheCursorPendingUntilTheNextCharacter) {
  // Column 41 is one past the edge and stands for a wrap still owed; wrapping at once would give
  // row 2, column 1.
  printText(screen, cursor, std::string(40, 'x'));
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 41);
  printText(screen, cursor, "y");
  EXPECT_EQ(row(2), "y");
}

TEST_F(TextScreen, EndingAFullRowLeavesABlankRow) {
  // The owed wrap and the line end each move down a row: from 14 to 15, then to 16, where the y
  // lands.
  at(14, 1);
  printText(screen, cursor, std::string(40, 'x'));
  newLine(screen, cursor);
  printText(screen, cursor, "y");
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(16), "y");
}

TEST_F(TextScreen, ALineEndOnRow24ScrollsRowsOneTo24Only) {
  labelRows();
  cursor.keyLabels = false;
  at(25, 1);
  printText(screen, cursor, "bottom");
  // Changed after all the text is printed, so attribute 0x17 (background 1, foreground 7) on row
  // 24 can come from the scroll alone.
  cursor.background = 1;
  at(24, 10);
  newLine(screen, cursor);
  EXPECT_EQ(row(1), "row2");
  EXPECT_EQ(row(23), "row24");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(attributeAt(24, 1), 0x17);  // the new row takes the current colours
  EXPECT_EQ(row(25), "bottom");
  EXPECT_EQ(cursor.row, 24);
  EXPECT_EQ(cursor.column, 1);
}

TEST_F(TextScreen, WrappingOffRow24Scrolls) {
  labelRows();
  at(24, 38);
  // One character per call, because the five as one item would not fit and would move to the next
  // row whole. Three fill columns 38 to 40, the fourth scrolls, and two end on the new row 24.
  for (const char c : std::string("zzzzz")) printText(screen, cursor, std::string(1, c));
  EXPECT_EQ(row(22), "row23");
  EXPECT_EQ(row(23), "row24" + std::string(32, ' ') + "zzz");
  EXPECT_EQ(row(24), "zz");
  EXPECT_EQ(cursor.row, 24);
}

TEST_F(TextScreen, Row25NeverWrapsAndOverwritesItsLastCell) {
  cursor.keyLabels = false;
  at(25, 35);
  // Six cells are left for eight characters: a to e take columns 35 to 39, then f, g and h go to
  // column 40 in turn and h stays.
  printText(screen, cursor, "abcdefgh");
  EXPECT_EQ(row(25), std::string(34, ' ') + "abcdeh");
  EXPECT_EQ(row(24), "");
}

TEST_F(TextScreen, ALineEndOnRow25ScrollsTheRowsAboveAndGoesToRow24) {
  labelRows();
  cursor.keyLabels = false;
  at(25, 1);
  printText(screen, cursor, "score");
  newLine(screen, cursor);
  EXPECT_EQ(row(1), "row2");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "score");
  EXPECT_EQ(cursor.row, 24);
}

struct ItemCase {
  const char* name;
  int row;
  int column;
  std::string first;  // printed before the item, from column `column`
  std::string item;
  int itemRow;  // where the item starts
  int itemColumn;
};

TEST_F(TextScreen, AnItemThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  // The number 5 is three cells with its blanks: from column 38 it ends in column 40, from 39 it
  // is one too long. After ab in 38 and 39 one cell is left, too few for cde. An item already at
  // column 1 gains nothing by moving.
  const ItemCase cases[] = {
      {"a number that just fits", 10, 38, "", formatInteger(5), 10, 38},
      {"a number one cell too long", 10, 39, "", formatInteger(5), 11, 1},
      {"a string after another", 12, 38, "ab", "cde", 13, 1},
      {"a string that fits exactly", 12, 36, "ab", "cd", 12, 38},
      {"from column 1 it wraps", 5, 1, "", std::string(45, 'w'), 5, 1},
      {"on row 25 it stays", 25, 38, "", "abcd", 25, 38},
      {"control codes take no room", 3, 40, "", "\x1b", 3, 40},
      {"a pending cursor moves on", 7, 1, std::string(40, 'p'), "qr", 8, 1},
  };
  for (const auto& c : cases) {
    setTextMode(screen, cursor, 40);
    cursor.keyLabels = false;
    at(c.row, c.column);
    printText(screen, cursor, c.first);
    printText(screen, cursor, c.item);
    // row() drops trailing blanks, so the line is filled out again; otherwise substr would throw
    // when the row ends before the item's column.
    const std::string line = row(c.itemRow) + std::string(40, ' ');
    const std::string expected = c.item.substr(0, 2);  // where the item starts
    EXPECT_EQ(line.substr(static_cast<std::size_t>(c.itemColumn - 1), expected.size()), expected)
        << c.name;
  }
}

TEST_F(TextScreen, WriteTextWrapsWhereTheItemWouldHaveMoved) {
  at(12, 38);
  // Unlike printText this does not test whether the item fits: abc fills columns 38 to 40 and d
  // goes to the next row.
  writeText(screen, cursor, "abcd");
  EXPECT_EQ(row(12), std::string(37, ' ') + "abc");
  EXPECT_EQ(row(13), "d");
}

TEST_F(TextScreen, PrintIntegerMovesANumberThatDoesNotFit) {
  at(10, 39);
  // Seven cells with the trailing blank, and two are left on row 10. On row 11 it ends in column
  // 7; the real then adds its own leading blank, making two between the numbers.
  printInteger(screen, cursor, -32768);
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(row(11), "-32768");
  EXPECT_EQ(cursor.column, 8);
  printReal(screen, cursor, 1.5f);
  EXPECT_EQ(row(11), "-32768  1.5");
}

TEST_F(TextScreen, PadToColumnBlanksUpToAndIncludingTheColumn) {
  // A full row of marks shows exactly which cells the padding blanks: 5 to 39 is 35 cells, with
  // four marks before and one after.
  printText(screen, cursor, std::string(40, '#'));
  at(1, 5);
  cursor.foreground = 14;
  cursor.background = 1;
  padToColumn(screen, cursor, 39);
  EXPECT_EQ(row(1), "####" + std::string(35, ' ') + "#");
  EXPECT_EQ(attributeAt(1, 39), 0x1E);
  EXPECT_EQ(cursor.column, 40);
  padToColumn(screen, cursor, 39);  // already past: nothing
  EXPECT_EQ(cursor.column, 40);
  EXPECT_EQ(row(1).back(), '#');
  padToColumn(screen, cursor, 40);  // to the last column: pending, no wrap yet
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 41);
}

TEST_F(TextScreen, ClearBlanksAll25RowsOnTheCurrentBackground) {
  cursor.keyLabels = false;
  at(25, 1);
  printText(screen, cursor, "left over");
  // Set to show that clearing takes the background from the cursor but not the foreground: 0x97 is
  // 9 and 7, not 9 and 14.
  cursor.foreground = 14;
  cursor.background = 9;
  clearScreen(screen, cursor);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(r), "") << r;
    EXPECT_EQ(attributeAt(r, 1), 0x97) << r;  // foreground 7 on bright blue
  }
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 1);
}

TEST(TextAttribute, BlinkAndBrightBackgroundShareTheTopBit) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  // Foreground 20 is 16 + 4, blinking colour 4, hence 0x84; background 8 sets the same top bit.
  // For 31 on 2 the byte is 0x80 + 0x20 + 0x0F = 0xAF.
  const Case cases[] = {{7, 0, 0x07}, {0, 7, 0x70},   {14, 1, 0x1E}, {20, 0, 0x84},
                        {0, 8, 0x80}, {15, 15, 0xFF}, {31, 2, 0xAF}, {12, 13, 0xDC}};
  for (const auto& c : cases) {
    TextCursor cursor;
    cursor.foreground = c.foreground;
    cursor.background = c.background;
    EXPECT_EQ(textAttribute(cursor), c.attribute) << c.foreground << " on " << c.background;
  }
}

TEST_F(TextScreen, EightyColumnsUseARowStrideOf160Bytes) {
  setTextMode(screen, cursor, 80);
  // The last cell of row 2: 160 bytes for row 1, then 79 cells of two bytes, so its character is
  // byte 318.
  at(2, 80);
  cursor.foreground = 4;
  printText(screen, cursor, "Q");
  EXPECT_EQ(screen.textMemory[160 + 79 * 2], 'Q');
  EXPECT_EQ(screen.textMemory[160 + 79 * 2 + 1], 0x04);
  EXPECT_EQ(row(2), std::string(79, ' ') + "Q");
}

// --- screen images ------------------------------------------------------------------------------

TEST(ScreenImage, AShortImageFillsWhatItHolds) {
  ScreenState screen;
  TextCursor cursor;
  setTextMode(screen, cursor, 40);
  const std::vector<std::uint8_t> image{'H', 0x1E, 'i', 0x1E};
  loadTextMemory(screen, image);
  EXPECT_EQ(screen.textMemory[0], 'H');
  EXPECT_EQ(screen.textMemory[3], 0x1E);
  EXPECT_EQ(screen.textMemory[4], ' ');  // the rest as it was
  EXPECT_EQ(screen.textMemory[5], 0x07);
}

TEST(ScreenImage, BytesBeyondTheScreenAreIgnored) {
  ScreenState screen;
  TextCursor cursor;
  setTextMode(screen, cursor, 40);
  // The visible part is 40 x 25 x 2 = 2000 bytes, so 1999 is the last byte loaded and 2000 the
  // first left alone.
  std::vector<std::uint8_t> image(3000, 'z');  // more than 40 x 25 cells
  loadTextMemory(screen, image);
  EXPECT_EQ(screen.textMemory[1999], 'z');
  EXPECT_EQ(screen.textMemory[2000], ' ');  // beyond the visible screen: untouched
  std::vector<std::uint8_t> huge(10000, 'q');
  loadTextMemory(screen, huge);  // far beyond the whole memory: no overrun
  EXPECT_EQ(screen.textMemory[0], 'q');
}

// --- graphics screen ----------------------------------------------------------------------------

class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override { setGraphicsMode(screen, cursor); }
  // The cell's pixels as 8 rows of bits, colour 3 counting as lit; fails on any other colour.
  Glyph cell(int row, int column) const {
    Glyph bits{};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Rows and columns count from 1 and pixels from 0: the cell at row 2, column 3 begins at x
        // 16, y 8.
        const int p = pixelAt(screen, (column - 1) * 8 + x, (row - 1) * 8 + y);
        EXPECT_TRUE(p == 0 || p == 3) << "pixel " << x << "," << y;
        // The leftmost pixel is the highest bit, x 0 giving 0x80 and x 7 giving 0x01, so the
        // result compares directly with a glyph of the font.
        if (p == 3) bits[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
      }
    }
    return bits;
  }
  ScreenState screen;
  TextCursor cursor;
};

TEST_F(GraphicsText, ACharacterFillsItsWholeCellInColoursThreeAndZero) {
  // Starting from colour 2 shows that the unlit pixels are written as well: any left over would
  // fail the check in cell().
  screen.pixels.fill(0xAA);  // a map under the text: every pixel colour 2
  cursor.row = 2;
  cursor.column = 3;
  printText(screen, cursor, "A ");
  EXPECT_EQ(cell(2, 3), font8x8()['A']);
  EXPECT_EQ(cell(2, 4), Glyph{});               // a blank clears its cell to colour 0
  EXPECT_EQ(pixelAt(screen, 4 * 8 + 1, 8), 2);  // next cell
  EXPECT_EQ(screen.graphicsChars[40 + 2], 'A');
  EXPECT_EQ(screen.graphicsChars[40 + 3], ' ');
}

TEST_F(GraphicsText, TheDumpShowsThePrintedCharacters) {
  cursor.row = 25;
  cursor.column = 1;
  printText(screen, cursor, "Score");
  cursor.row = 1;
  cursor.column = 38;
  printText(screen, cursor, "ab");
  const std::string dump = textDump(screen);
  EXPECT_EQ(dump.substr(0, 41), std::string(37, ' ') + "ab \n");
  EXPECT_EQ(dump.substr(24 * 41), "Score" + std::string(35, ' ') + "\n");
  EXPECT_EQ(dump.size(), 25u * 41u);
}

TEST_F(GraphicsText, ScrollingMovesPixelsAndCharactersUp) {
  cursor.row = 24;
  printText(screen, cursor, "Z");
  // The line end on row 24 scrolls, so the pixels of Z and its character record both go to row 23;
  // the emptied row's record holds 0, not a blank.
  newLine(screen, cursor);
  EXPECT_EQ(cell(23, 1), font8x8()['Z']);
  EXPECT_EQ(screen.graphicsChars[22 * 40], 'Z');
  EXPECT_EQ(cell(24, 1), Glyph{});
  EXPECT_EQ(screen.graphicsChars[23 * 40], 0);
}

// Text and padding go a row at a time; each must leave exactly what writing one character at a
// time leaves, across wraps, scrolls and the last cell of row 25, over whatever the screen held.
struct RunCase {
  int columns;  // 0: the graphics screen
  int row;
  int column;
  int length;  // characters written, or for padding the column padded to
};

void startRun(const RunCase& c, ScreenState& screen, TextCursor& cursor) {
  cursor.foreground = 14;
  cursor.background = 1;
  if (c.columns == 0) {
    setGraphicsMode(screen, cursor);
  } else {
    setTextMode(screen, cursor, c.columns);
  }
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    // 37 is odd, so the low byte takes all 256 values before it repeats, and bytes near each other
    // differ.
    screen.pixels[i] = static_cast<std::uint8_t>(i * 37);  // a picture under the text
  }
  for (std::size_t i = 0; i < screen.textMemory.size(); ++i) {
    screen.textMemory[i] = static_cast<std::uint8_t>(i * 13);
  }
  // The position comes last because the mode call is given the cursor too. It is not checked, so
  // cases may start at column 0, column 41 or row 26.
  cursor.row = c.row;
  cursor.column = c.column;
}

void expectSameScreens(const ScreenState& a, const TextCursor& aCursor, const ScreenState& b,
                       const TextCursor& bCursor, const RunCase& c) {
  const std::string where = std::to_string(c.columns) + " columns, row " + std::to_string(c.row) +
                            ", column " + std::to_string(c.column) + ", " +
                            std::to_string(c.length);
  EXPECT_EQ(a.textMemory, b.textMemory) << where;
  EXPECT_EQ(a.pixels, b.pixels) << where;
  EXPECT_EQ(a.graphicsChars, b.graphicsChars) << where;
  EXPECT_EQ(aCursor.row, bCursor.row) << where;
  EXPECT_EQ(aCursor.column, bCursor.column) << where;
}

TEST(TextRuns, AWholeRunLeavesWhatOneCharacterAtATimeLeaves) {
  // On the graphics screen 95 characters from row 24, column 30 take 11 cells, then 40, 40 and 4,
  // which is three scrolls in one call. Column 41 on row 25 starts with the cursor already past
  // the edge.
  const RunCase cases[] = {{0, 1, 1, 40},    {0, 3, 38, 7},  {0, 24, 30, 95}, {0, 25, 36, 12},
                           {0, 25, 41, 3},   {40, 2, 40, 2}, {40, 24, 1, 81}, {40, 25, 39, 5},
                           {80, 5, 79, 170}, {80, 25, 1, 83}};
  for (const RunCase& c : cases) {
    std::string text;
    // Codes start at 33, above the control codes and the blank; the longest run is 170, under 200,
    // so no character repeats within a run.
    for (int i = 0; i < c.length; ++i) text += static_cast<char>(33 + i % 200);
    ScreenState whole;
    TextCursor wholeCursor;
    startRun(c, whole, wholeCursor);
    writeText(whole, wholeCursor, text);
    ScreenState single;
    TextCursor singleCursor;
    startRun(c, single, singleCursor);
    for (const char ch : text) writeText(single, singleCursor, std::string_view(&ch, 1));
    expectSameScreens(whole, wholeCursor, single, singleCursor, c);
  }
}

TEST(TextRuns, PaddingLeavesWhatWritingTheBlanksOneByOneLeaves) {
  // From 9 to 9 is one blank, from 9 to 8 none. Column 99 lies past the edge of 40, column 0
  // before the first cell and row 26 below the screen.
  const RunCase cases[] = {{0, 1, 1, 40},  {0, 24, 7, 39},  {0, 25, 40, 40}, {0, 3, 9, 9},
                           {0, 3, 9, 8},   {40, 23, 2, 39}, {40, 25, 1, 99}, {80, 4, 17, 79},
                           {80, 1, 1, 80}, {80, 2, 80, 80}, {0, 2, 0, 3},    {80, 26, 5, 8}};
  for (const RunCase& c : cases) {
    ScreenState padded;
    TextCursor paddedCursor;
    startRun(c, padded, paddedCursor);
    padToColumn(padded, paddedCursor, c.length);
    ScreenState single;
    TextCursor singleCursor;
    startRun(c, single, singleCursor);
    // Read after startRun, which sets the columns: a target of 99 on 40 columns counts as 40.
    const int last = std::min(c.length, single.columns);
    // The target column is included, hence the + 1: 17 to 79 is 63 blanks. A target left of the
    // cursor gives 0 or less and writes nothing.
    for (int n = last - c.column + 1; n > 0; --n) writeText(single, singleCursor, " ");
    expectSameScreens(padded, paddedCursor, single, singleCursor, c);
  }
}

}  // namespace
}  // namespace zod::console
