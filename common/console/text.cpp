// Placeholder: text output is being built.
#include "common/console/text.h"

#include <cstdio>

namespace zod::console {

std::uint8_t textAttribute(const TextCursor& c) {
  return static_cast<std::uint8_t>(((c.background & 15) << 4) | (c.foreground & 15));
}
std::string formatInteger(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -static_cast<long>(value) : value) + " ";
}
std::string formatReal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return (value < 0 ? "" : " ") + std::string(text) + " ";
}
void setTextMode(ScreenState& s, TextCursor& c, int columns) {
  s.mode = ScreenMode::Text;
  s.columns = columns;
  clearScreen(s, c);
}
void setGraphicsMode(ScreenState& s, TextCursor& c) {
  s.mode = ScreenMode::Graphics;
  s.columns = 40;
  clearScreen(s, c);
}
void clearScreen(ScreenState& s, TextCursor& c) {
  for (std::size_t i = 0; i < s.textMemory.size(); i += 2) {
    s.textMemory[i] = ' ';
    s.textMemory[i + 1] = textAttribute(c);
  }
  s.pixels.fill(0);
  s.graphicsChars.fill(0);
  c.row = 1;
  c.column = 1;
}
void printText(ScreenState& s, TextCursor& c, std::string_view bytes) {
  for (char ch : bytes) {
    if (s.mode == ScreenMode::Text) {
      const std::size_t at = static_cast<std::size_t>(((c.row - 1) * s.columns + c.column - 1) * 2);
      s.textMemory[at] = static_cast<std::uint8_t>(ch);
      s.textMemory[at + 1] = textAttribute(c);
    } else {
      s.graphicsChars[static_cast<std::size_t>((c.row - 1) * 40 + c.column - 1)] =
          static_cast<std::uint8_t>(ch);
    }
    if (++c.column > s.columns) newLine(s, c);
  }
}
void printInteger(ScreenState& s, TextCursor& c, int value) { printText(s, c, formatInteger(value)); }
void printReal(ScreenState& s, TextCursor& c, float value) { printText(s, c, formatReal(value)); }
void newLine(ScreenState&, TextCursor& c) {
  c.column = 1;
  if (c.row < kTextRows) ++c.row;
}
void padToColumn(ScreenState& s, TextCursor& c, int column) {
  while (c.column <= column && c.column <= s.columns && c.row <= kTextRows) printText(s, c, " ");
}
void loadTextMemory(ScreenState& s, std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size() && i < s.textMemory.size(); ++i) s.textMemory[i] = bytes[i];
}

}  // namespace zod::console
