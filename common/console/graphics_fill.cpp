// Flood fill as the PC's BASIC paints: scan-line spans that grow to the border colour or the screen
// edge, kept on an explicit stack. A span already wholly in the fill colour is not entered, which
// is what stops the fill from running forever over its own paint.
#include <cstdint>
#include <vector>

#include "common/console/graphics.h"
#include "common/console/graphics_internal.h"

namespace zod::console {

namespace {

struct Span {
  int left = 0;
  int right = 0;
  int y = 0;
  int direction = 0;  // the row it was found from lies at y - direction; 0 for the seed
};

struct Painter {
  ScreenState& screen;
  int fill;
  int border;
  std::vector<Span> stack;

  int at(int x, int y) const { return readPixel(screen, x, y); }

  // Pushes every run of non-border pixels within [left, right] of row y that is not already all
  // fill colour.
  void scanRow(int left, int right, int y, int direction) {
    if (y < 0 || y >= kGraphicsHeight) return;
    int x = left;
    while (x <= right) {
      int end = x;
      bool allFill = true;
      while (end <= right && at(end, y) != border) {
        if (at(end, y) != fill) allFill = false;
        ++end;
      }
      if (end > x && !allFill) stack.push_back(Span{x, end - 1, y, direction});
      x = end + 1;
    }
  }

  void run(int seedX, int seedY) {
    stack.push_back(Span{seedX, seedX, seedY, 0});
    while (!stack.empty()) {
      const Span span = stack.back();
      stack.pop_back();
      int left = span.left;
      while (left > 0 && at(left - 1, span.y) != border) --left;
      int right = span.right;
      while (right < kGraphicsWidth - 1 && at(right + 1, span.y) != border) ++right;
      if (span.direction == 0) {
        scanRow(left, right, span.y + 1, 1);
        scanRow(left, right, span.y - 1, -1);
      } else {
        scanRow(left, right, span.y + span.direction, span.direction);
        // Where the span grew past the one it came from, the fill turns round corners.
        scanRow(left, span.left - 1, span.y - span.direction, -span.direction);
        scanRow(span.right + 1, right, span.y - span.direction, -span.direction);
      }
      for (int x = left; x <= right; ++x) setPixel(screen, x, span.y, fill);
    }
  }
};

constexpr int kMaxColourArgument = 255;

}  // namespace

int floodFill(ScreenState& screen, Pen& pen, int x, int y, int fillColour, int borderColour) {
  if (fillColour < 0 || fillColour > kMaxColourArgument || borderColour < 0 ||
      borderColour > kMaxColourArgument) {
    return kIllegalFunctionCall;
  }
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return 0;
  pen.x = x;
  pen.y = y;
  Painter painter{screen, drawingColour(fillColour), drawingColour(borderColour), {}};
  if (readPixel(screen, x, y) == painter.border) return 0;
  painter.run(x, y);
  pen.colour = painter.fill;
  return 0;
}

}  // namespace zod::console
