// Pixels, lines and boxes on the graphics screen, traced the way the PC's BASIC traces them.
#include "common/console/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/console/graphics_internal.h"

namespace zod::console {

namespace {

// An endpoint off the screen is first pulled to one pixel beyond the edge; the traced line then
// runs off the screen there (and may change its slope, as it does in BASIC).
int cutOff(int value, int limit) {
  return std::clamp(value, -1, limit);
}

}  // namespace

// Bresenham from the upper endpoint (from the second one for a level line), both ends drawn.
void traceLine(ScreenState& screen, int x0, int y0, int x1, int y1, int colour) {
  x0 = cutOff(x0, kGraphicsWidth);
  x1 = cutOff(x1, kGraphicsWidth);
  y0 = cutOff(y0, kGraphicsHeight);
  y1 = cutOff(y1, kGraphicsHeight);
  if (y1 <= y0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  int dx = std::abs(x1 - x0);
  int dy = std::abs(y1 - y0);
  const bool steep = dy > dx;
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
    std::swap(dx, dy);
  }
  const int stepX = x1 > x0 ? 1 : -1;
  const int stepY = y1 > y0 ? 1 : -1;
  int error = dx / 2;
  int y = y0;
  for (int x = x0;; x += stepX) {
    if (steep) {
      setPixel(screen, y, x, colour);
    } else {
      setPixel(screen, x, y, colour);
    }
    error -= dy;
    if (error < 0) {
      y += stepY;
      error += dx;
    }
    if (x == x1) break;
  }
}

void drawLine(ScreenState& screen, Pen& pen, int x1, int y1, int x2, int y2, int colour) {
  colour = drawingColour(colour);
  traceLine(screen, x1, y1, x2, y2, colour);
  pen.x = x2;
  pen.y = y2;
  pen.colour = colour;
}

void drawBox(ScreenState& screen, Pen& pen, int x1, int y1, int x2, int y2, int colour) {
  colour = drawingColour(colour);
  const int left = cutOff(std::min(x1, x2), kGraphicsWidth);
  const int right = cutOff(std::max(x1, x2), kGraphicsWidth);
  const int top = cutOff(std::min(y1, y2), kGraphicsHeight);
  const int bottom = cutOff(std::max(y1, y2), kGraphicsHeight);
  for (int x = left; x <= right; ++x) {
    setPixel(screen, x, top, colour);
    setPixel(screen, x, bottom, colour);
  }
  for (int y = top; y <= bottom; ++y) {
    setPixel(screen, left, y, colour);
    setPixel(screen, right, y, colour);
  }
  pen.x = x2;
  pen.y = y2;
  pen.colour = colour;
}

}  // namespace zod::console
