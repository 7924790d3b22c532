#pragma once
// Drawing on the 320 x 200 four-colour graphics screen, with the semantics of the PC's own BASIC:
// lines, turtle strings, boxes, ellipses, flood fill, capture and exclusive-or placement, pixel
// reads. Every function returns 0 on success or the BASIC error number (5, illegal function call)
// and then leaves the screen as it was.

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/console/screen.h"

namespace zod::console {

inline constexpr int kIllegalFunctionCall = 5;

// The graphics cursor ("last point referenced") and the last drawing colour; both persist between
// drawing operations. Scale (in quarters) and angle (degrees) belong to the turtle strings only.
struct Pen {
  int x = 160;
  int y = 100;
  int colour = 3;
  int scale = 4;
  int angle = 0;
};

// A captured image: the width in bits (2 per pixel), the height, then the rows top to bottom, four
// pixels a byte with the leftmost in the high bits, each row padded to a whole byte, packed into
// 16-bit words low byte first.
using CapturedImage = std::vector<std::uint16_t>;

// Ignores points off the screen; draws in the colour's low two bits.
inline void setPixel(ScreenState& screen, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return;
  putPixel(screen, x, y, colour);
}
// 0..3, or -1 off the screen.
inline int readPixel(const ScreenState& screen, int x, int y) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return -1;
  return pixelAt(screen, x, y);
}

// Colours outside 0..3 count as the nearest of them. Each leaves the pen at its second point and
// colour.
void drawLine(ScreenState& screen, Pen& pen, int x1, int y1, int x2, int y2, int colour);
void drawBox(ScreenState& screen, Pen& pen, int x1, int y1, int x2, int y2, int colour);
// Aspect below 1: radii `radius` across and radius x aspect down; above 1: radius / aspect across
// and `radius` down (rounded); exactly 1: a circle.
// A negative radius or aspect, or a radius beyond 32767, draws nothing. Leaves the pen at the
// centre.
void drawEllipse(ScreenState& screen, Pen& pen, int cx, int cy, int radius, int colour,
                 double aspect);
// Runs the whole string or, when any part of it is malformed, nothing at all. Draws in the pen's
// colour (its low two bits); moves and C, S, A, TA change the pen.
int drawTurtle(ScreenState& screen, Pen& pen, std::string_view commands);
// Colours 0..255 are accepted (above 3 counts as 3). A seed off the screen or on the border colour
// paints nothing. A seed on the screen becomes the pen's point; a fill that paints, its colour.
int floodFill(ScreenState& screen, Pen& pen, int x, int y, int fillColour, int borderColour);

// Corners in any order; the rectangle must lie wholly on the screen.
int captureImage(const ScreenState& screen, int x1, int y1, int x2, int y2, CapturedImage& out);
// Exclusive-or at top-left (x, y); the image must be well formed and fit wholly on the screen.
int placeImage(ScreenState& screen, const CapturedImage& image, int x, int y);

}  // namespace zod::console
