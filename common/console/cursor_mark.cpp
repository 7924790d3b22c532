/*
 * Finds the text cursor's cell in a rendered frame and paints the cursor there. drawCursorMark
 * gets the cell from cursorMarkArea, then underlines or inverts it with colours read from the
 * screen state. It does not consult the blink functions, so timing is left to its caller.
 */
#include "common/console/cursor_mark.h"

#include <algorithm>

namespace zod::console {

bool cursorBlinkOn(std::int64_t nowMicros) {
  // 133499 gives 0, shown; 133500 gives 1, hidden.
  return (nowMicros / kCursorBlinkHalfMicros) % 2 == 0;
}

bool cursorBlinks(const ScreenState& screen) {
  return screen.mode == ScreenMode::Text;
}

platform::PixelRect cursorMarkArea(const ScreenState& screen, const TextCursor& cursor,
                                   const platform::Frame& frame) {
  // A cursor left past the last column sits on it, where the pending character will not go yet.
  const int row = std::clamp(cursor.row, 1, kTextRows) - 1;
  const int column = std::clamp(cursor.column, 1, screen.columns) - 1;
  const int left = column * kCellSize;
  const int top = row * kCellSize;
  // The empty rectangle's zero width is what stops drawCursorMark.
  if (left + kCellSize > frame.width || top + kCellSize > frame.height) return {};
  return platform::PixelRect{left, top, kCellSize, kCellSize};
}

void drawCursorMark(const ScreenState& screen, const TextCursor& cursor, platform::Frame& frame) {
  const platform::PixelRect cell = cursorMarkArea(screen, cursor, frame);
  if (cell.w == 0) return;
  const int row = cell.y / kCellSize;
  const int column = cell.x / kCellSize;
  const int left = cell.x;
  const int top = cell.y;
  if (screen.mode == ScreenMode::Text) {
    // Two bytes a cell, colour second: row 1, column 2 of 40 gives 84, so colour is at 85.
    const std::size_t at = static_cast<std::size_t>((row * screen.columns + column) * 2);
    const std::uint32_t ink = cgaColour(screen.textMemory[at + 1] & 15);
    for (int y = kCursorFirstLine; y <= kCursorLastLine; ++y) {
      std::uint32_t* line =
          frame.pixels.data() + static_cast<std::size_t>((top + y) * frame.width + left);
      std::fill_n(line, kCellSize, ink);
    }
    return;
  }
  // Inverts from screen memory, not the frame, so drawing twice does not undo it; 1 becomes 2.
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      frame.pixels[static_cast<std::size_t>((top + y) * frame.width + left + x)] =
          cgaColour(graphicsColourIndex(screen, pixelAt(screen, left + x, top + y) ^ 3));
    }
  }
}

}  // namespace zod::console
