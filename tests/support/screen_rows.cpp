/*
 * Offers two ways to read a screen row: as a line of the console's text dump, or as the bytes held
 * for its cells. Callers count rows and columns from 1, and the functions that read cells turn
 * these into offsets from 0. Only cellRow looks at the screen mode; charAt and attributeAt read
 * text memory regardless.
 */
#include "tests/support/screen_rows.h"

#include <sstream>

#include "common/console/render.h"

namespace zod::fixtures {

std::string dumpRow(const std::string& dump, int row) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 1; r <= row; ++r) {
    if (!std::getline(in, line)) return "";
  }
  return line;
}

std::string screenRow(const console::ScreenState& screen, int row) {
  return dumpRow(console::textDump(screen), row);
}

std::string cellRow(const console::ScreenState& screen, int row) {
  std::string text;
  for (int c = 0; c < screen.columns; ++c) {
    // With 80 columns, row 2 starts at cell 80. Graphics characters take one byte a cell, but text
    // memory alternates character and attribute, so there it starts at byte 160.
    const auto cell = static_cast<std::size_t>((row - 1) * screen.columns + c);
    const std::uint8_t code = screen.mode == console::ScreenMode::Graphics
                                  ? screen.graphicsChars[cell]
                                  : screen.textMemory[cell * 2];
    text += code == 0 ? ' ' : static_cast<char>(code);
  }
  return text;
}

int charAt(const console::ScreenState& screen, int row, int column) {
  return screen.textMemory[static_cast<std::size_t>(((row - 1) * screen.columns + column - 1) * 2)];
}

int attributeAt(const console::ScreenState& screen, int row, int column) {
  return screen
      .textMemory[static_cast<std::size_t>(((row - 1) * screen.columns + column - 1) * 2 + 1)];
}

std::string trimmedRight(std::string text) {
  // When the text is all blanks the search gives npos, and adding 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r';
    // Leading blanks vanish, but a trailing run still leaves one blank.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

}  // namespace zod::fixtures
