#pragma once
// Text output on the current screen: the cursor, printing with wrap and scroll, the number format,
// padding, clearing, and screen images. In graphics mode each printed character fills its whole
// 8 x 8 cell: glyph pixels in colour 3, the rest in colour 0.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/console/screen.h"

namespace zod::console {

struct TextCursor {
  int row = 1;     // 1..25
  int column = 1;  // 1..columns; columns + 1 after a character in the last column (see printText)
  bool visible = false;
  int foreground = 7;     // 0..31 (16..31 blink)
  int background = 0;     // 0..15
  bool keyLabels = true;  // the function-key legend owns row 25 while on
};

// The attribute byte that the current colours give.
std::uint8_t textAttribute(const TextCursor& cursor);

// " 5 " for 5, "-5 " for -5: sign or blank, the digits, one trailing blank.
std::string formatInteger(int value);
// The same spelt into the caller's room, for printing a number without building a string.
using IntegerChars = std::array<char, 16>;  // " -2147483648 " and to spare
std::string_view formatInteger(int value, IntegerChars& out);
// The same format for a single-precision real, as the PC's BASIC prints it.
std::string formatReal(float value);

// Switch mode and clear. Text mode keeps the current colours. Clearing blanks all 25 rows in
// foreground 7 on the current background.
void setTextMode(ScreenState& screen, TextCursor& cursor, int columns);
void setGraphicsMode(ScreenState& screen, TextCursor& cursor);
void clearScreen(ScreenState& screen, TextCursor& cursor);

// Prints code-page-437 bytes (one PRINT item) from the cursor on. Like BASIC, an item that does not
// fit the rest of the row starts on the next one, unless the cursor is at column 1 or on row 25.
// A character in the last column leaves the cursor pending; the next one wraps, scrolling rows 1 to
// 24 (row 25 never scrolls; on it, characters past the end overwrite the last cell). Ends no line.
void printText(ScreenState& screen, TextCursor& cursor, std::string_view bytes);
// The same without the item rule, as BASIC writes an INPUT prompt and the echo of typed keys.
void writeText(ScreenState& screen, TextCursor& cursor, std::string_view bytes);
// Prints formatInteger(value) as one item, so a number that does not fit starts on the next row.
void printInteger(ScreenState& screen, TextCursor& cursor, int value);
void printReal(ScreenState& screen, TextCursor& cursor, float value);
// To the start of the next row, scrolling rows 1 to 24 at row 24 or 25; from a pending cursor it
// first takes the pending step, which leaves a blank row after a full one.
void newLine(ScreenState& screen, TextCursor& cursor);
// Blanks up to and including column n; nothing when the cursor is already past it.
void padToColumn(ScreenState& screen, TextCursor& cursor, int column);

// Copies a screen image into text memory from offset 0; a short image fills what it holds, bytes
// beyond the visible screen (columns x 25 cells) are ignored.
void loadTextMemory(ScreenState& screen, std::span<const std::uint8_t> bytes);

}  // namespace zod::console
