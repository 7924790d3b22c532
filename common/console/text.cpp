// Text output, kept to what the PC's BASIC does, as checked against its interpreter:
// - Rows 1 to 24 are the scrolling area whether or not the key labels are shown. Row 25 is reached
//   only by positioning the cursor there (allowed once the labels are off); printing on it never
//   wraps or scrolls: past the last column every further character overwrites the last cell. A line
//   end on row 25 scrolls rows 1 to 24 up and leaves the cursor at the start of row 24.
// - A character printed into the last column leaves the cursor "past the end" (column + 1 here);
//   only the next character moves it to the next row, scrolling at row 24. A line end in that
//   state first takes the pending step, so a row filled to its last column and then ended leaves a
//   blank row behind it.
// - Each printed item (a string or a number with its blanks) that does not fit in the rest of the
//   row starts at the start of the next row, unless the cursor is at column 1 or on row 25. The
//   width counts only characters from code 32 up. " 5 " printed at column 38 of 40 still fits.
// - Clearing fills every row, row 25 too, with blanks in foreground 7 on the current background.
// - Scrolling fills the new bottom row with the current attribute.
// - COLOR's background 8 to 15 sets the attribute's top bit, as does a blinking foreground: with
//   blinking on the adapter shows it as blink, with blinking off as a bright background.
#include "common/console/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/console/font.h"

namespace zod::console {
namespace {

constexpr int kScrollBottom = kTextRows - 1;  // row 25 stays out of the scrolling area
constexpr int kGraphicsColumns = 40;
constexpr int kGlyphColour = 3;
constexpr int kGlyphBackground = 0;

std::size_t textOffset(const ScreenState& screen, int row, int column) {
  return static_cast<std::size_t>(((row - 1) * screen.columns + column - 1) * 2);
}

void scrollUp(ScreenState& screen, std::uint8_t attribute) {
  if (screen.mode == ScreenMode::Text) {
    const std::size_t stride = static_cast<std::size_t>(screen.columns) * 2;
    std::uint8_t* base = screen.textMemory.data();
    std::memmove(base, base + stride, stride * (kScrollBottom - 1));
    std::uint8_t* last = base + stride * (kScrollBottom - 1);
    for (std::size_t i = 0; i < stride; i += 2) {
      last[i] = ' ';
      last[i + 1] = attribute;
    }
    return;
  }
  const std::size_t cellRow = static_cast<std::size_t>(kGraphicsRowBytes) * kCellSize;
  std::uint8_t* pixels = screen.pixels.data();
  std::memmove(pixels, pixels + cellRow, cellRow * (kScrollBottom - 1));
  std::fill_n(pixels + cellRow * (kScrollBottom - 1), cellRow, std::uint8_t{0});
  std::uint8_t* chars = screen.graphicsChars.data();
  std::memmove(chars, chars + kGraphicsColumns, kGraphicsColumns * (kScrollBottom - 1));
  std::fill_n(chars + kGraphicsColumns * (kScrollBottom - 1), kGraphicsColumns, std::uint8_t{0});
}

// One step down to the start of the next row, scrolling when it leaves the scrolling area.
void advanceRow(ScreenState& screen, TextCursor& cursor) {
  cursor.column = 1;
  ++cursor.row;
  if (cursor.row > kScrollBottom) {
    scrollUp(screen, textAttribute(cursor));
    cursor.row = kScrollBottom;
  }
}

// Every glyph's rows as they stand in graphics memory, eight pixels in two bytes each: glyph
// pixels in colour 3, the rest in colour 0. Expanded once.
using GlyphRows = std::array<std::array<std::array<std::uint8_t, 2>, kCellSize>, 256>;

// Out of line, so that the accessor below is only the test of its first use, inline.
[[gnu::noinline]] GlyphRows expandGlyphRows() {
  GlyphRows rows{};
  const auto& font = font8x8();
  for (std::size_t code = 0; code < rows.size(); ++code) {
    for (std::size_t y = 0; y < kCellSize; ++y) {
      int bits = 0;
      for (int x = 0; x < kCellSize; ++x) {
        const bool lit = (font[code][y] & (0x80 >> x)) != 0;
        bits = (bits << 2) | (lit ? kGlyphColour : kGlyphBackground);
      }
      rows[code][y] = {static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
    }
  }
  return rows;
}

const GlyphRows& glyphRows() {
  static const GlyphRows table = expandGlyphRows();
  return table;
}

// Where the cursor's cell starts: in text memory, in graphics memory (its top pixel row) and among
// the graphics screen's printed characters.
std::uint8_t* textCell(ScreenState& screen, const TextCursor& cursor) {
  return screen.textMemory.data() + textOffset(screen, cursor.row, cursor.column);
}
std::uint8_t* pixelCell(ScreenState& screen, const TextCursor& cursor) {
  return screen.pixels.data() +
         pixelByte((cursor.column - 1) * kCellSize, (cursor.row - 1) * kCellSize);
}
std::uint8_t* graphicsCharCell(ScreenState& screen, const TextCursor& cursor) {
  return screen.graphicsChars.data() +
         static_cast<std::size_t>((cursor.row - 1) * kGraphicsColumns + cursor.column - 1);
}

// Puts a run of characters into consecutive cells of the cursor's row from its column on; the run
// must fit in the row. On the graphics screen a cell takes its glyph's rows from the table, two
// whole bytes a row.
void putCells(ScreenState& screen, const TextCursor& cursor, std::string_view codes) {
  if (screen.mode == ScreenMode::Text) {
    const std::uint8_t attribute = textAttribute(cursor);
    std::uint8_t* cell = textCell(screen, cursor);
    for (const char c : codes) {
      *cell++ = static_cast<std::uint8_t>(c);
      *cell++ = attribute;
    }
    return;
  }
  const GlyphRows& glyphs = glyphRows();
  std::uint8_t* cell = pixelCell(screen, cursor);
  for (const char c : codes) {
    const auto& rows = glyphs[static_cast<std::uint8_t>(c)];
    for (std::size_t y = 0; y < kCellSize; ++y) {
      std::memcpy(cell + y * kGraphicsRowBytes, rows[y].data(), rows[y].size());
    }
    cell += rows[0].size();
  }
  std::memcpy(graphicsCharCell(screen, cursor), codes.data(), codes.size());
}

// The same for `count` copies of one character, which on the graphics screen fill each pixel row
// of the run with one repeated pair of glyph bytes.
void putRepeatedCells(ScreenState& screen, const TextCursor& cursor, std::uint8_t code,
                      std::size_t count) {
  if (screen.mode == ScreenMode::Text) {
    const std::uint8_t attribute = textAttribute(cursor);
    std::uint8_t* cell = textCell(screen, cursor);
    for (std::size_t i = 0; i < count; ++i, cell += 2) {
      cell[0] = code;
      cell[1] = attribute;
    }
    return;
  }
  const auto& rows = glyphRows()[code];
  std::uint8_t* line = pixelCell(screen, cursor);
  for (const auto& bytes : rows) {
    if (bytes[0] == bytes[1]) {
      std::memset(line, bytes[0], count * bytes.size());
    } else {
      for (std::size_t i = 0; i < count; ++i)
        std::memcpy(line + i * bytes.size(), bytes.data(), bytes.size());
    }
    line += kGraphicsRowBytes;
  }
  std::memset(graphicsCharCell(screen, cursor), code, count);
}

}  // namespace

void writeText(ScreenState& screen, TextCursor& cursor, std::string_view bytes) {
  while (!bytes.empty()) {
    cursor.row = std::clamp(cursor.row, 1, kTextRows);
    cursor.column = std::clamp(cursor.column, 1, screen.columns + 1);
    if (cursor.column > screen.columns) {
      if (cursor.row < kTextRows) {
        advanceRow(screen, cursor);
      } else {
        // Row 25 does not wrap: each further character overwrites the last cell, so of the rest
        // only the final one stays.
        cursor.column = screen.columns;
        bytes.remove_prefix(bytes.size() - 1);
      }
    }
    const std::string_view run =
        bytes.substr(0, static_cast<std::size_t>(screen.columns - cursor.column + 1));
    putCells(screen, cursor, run);
    cursor.column += static_cast<int>(run.size());
    bytes.remove_prefix(run.size());
  }
}

std::uint8_t textAttribute(const TextCursor& cursor) {
  const bool topBit = (cursor.foreground & 16) != 0 || (cursor.background & 8) != 0;
  return static_cast<std::uint8_t>((topBit ? 0x80 : 0) | ((cursor.background & 7) << 4) |
                                   (cursor.foreground & 15));
}

void setTextMode(ScreenState& screen, TextCursor& cursor, int columns) {
  screen.mode = ScreenMode::Text;
  screen.columns = columns == 40 ? 40 : 80;
  screen.pixels.fill(0);
  screen.graphicsChars.fill(0);
  clearScreen(screen, cursor);
}

void setGraphicsMode(ScreenState& screen, TextCursor& cursor) {
  screen.mode = ScreenMode::Graphics;
  screen.columns = kGraphicsColumns;
  screen.textMemory.fill(0);
  clearScreen(screen, cursor);
}

void clearScreen(ScreenState& screen, TextCursor& cursor) {
  if (screen.mode == ScreenMode::Text) {
    TextCursor blank = cursor;
    blank.foreground = 7;
    const std::uint8_t attribute = textAttribute(blank);
    for (std::size_t i = 0; i < screen.textMemory.size(); i += 2) {
      screen.textMemory[i] = ' ';
      screen.textMemory[i + 1] = attribute;
    }
  } else {
    screen.pixels.fill(0);
    screen.graphicsChars.fill(0);
  }
  cursor.row = 1;
  cursor.column = 1;
}

void printText(ScreenState& screen, TextCursor& cursor, std::string_view bytes) {
  const auto width = std::count_if(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 32; });
  const int column = std::min(cursor.column, screen.columns);
  if (cursor.row != kTextRows && cursor.column != 1 && column - 1 + width > screen.columns) {
    advanceRow(screen, cursor);
  }
  writeText(screen, cursor, bytes);
}

void printInteger(ScreenState& screen, TextCursor& cursor, int value) {
  IntegerChars chars;
  printText(screen, cursor, formatInteger(value, chars));
}

void printReal(ScreenState& screen, TextCursor& cursor, float value) {
  printText(screen, cursor, formatReal(value));
}

void newLine(ScreenState& screen, TextCursor& cursor) {
  if (cursor.column > screen.columns) advanceRow(screen, cursor);
  advanceRow(screen, cursor);
}

void padToColumn(ScreenState& screen, TextCursor& cursor, int column) {
  const int last = std::min(column, screen.columns);
  if (cursor.column > last) return;
  if (cursor.column < 1 || cursor.row < 1 || cursor.row > kTextRows) {
    // A cursor off the screen is first pulled onto it, as by every write, and the blanks counted
    // from where it was may then run on into the next row.
    for (int n = last - cursor.column + 1; n > 0; --n) writeText(screen, cursor, " ");
    return;
  }
  // The blanks end at or before the last column: they never wrap.
  const int count = last - cursor.column + 1;
  putRepeatedCells(screen, cursor, ' ', static_cast<std::size_t>(count));
  cursor.column += count;
}

void loadTextMemory(ScreenState& screen, std::span<const std::uint8_t> bytes) {
  const std::size_t visible = static_cast<std::size_t>(screen.columns) * kTextRows * 2;
  std::copy_n(bytes.begin(), std::min(bytes.size(), visible), screen.textMemory.begin());
}

}  // namespace zod::console
