// Circles and ellipses, traced pixel for pixel as the PC's BASIC traces them: the midpoint circle
// when the aspect is exactly 1, otherwise the integer midpoint ellipse over four quadrants.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "common/console/graphics.h"
#include "common/console/graphics_internal.h"

namespace zod::console {

namespace {

constexpr int kMaxRadius = 32767;  // BASIC overflows beyond this

void plot(ScreenState& screen, std::int64_t x, std::int64_t y, int colour) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return;
  setPixel(screen, static_cast<int>(x), static_cast<int>(y), colour);
}

void traceCircle(ScreenState& screen, std::int64_t cx, std::int64_t cy, std::int64_t r,
                 int colour) {
  std::int64_t x = r;
  std::int64_t y = 0;
  std::int64_t error = 1 - r;
  while (x >= y) {
    plot(screen, cx + x, cy - y, colour);
    plot(screen, cx + y, cy - x, colour);
    plot(screen, cx - y, cy - x, colour);
    plot(screen, cx - x, cy - y, colour);
    plot(screen, cx - x, cy + y, colour);
    plot(screen, cx - y, cy + x, colour);
    plot(screen, cx + y, cy + x, colour);
    plot(screen, cx + x, cy + y, colour);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x + 1);
    }
  }
}

void traceEllipse(ScreenState& screen, std::int64_t cx, std::int64_t cy, std::int64_t rx,
                  std::int64_t ry, int colour) {
  // Error terms in sixteenths, as BASIC keeps them; 64 bits hold them for any 16-bit radius.
  std::int64_t dx = 16 * (1 - 2 * rx) * ry * ry;
  std::int64_t dy = 16 * rx * rx;
  const std::int64_t ddy = 32 * rx * rx;
  const std::int64_t ddx = 32 * ry * ry;
  std::int64_t error = dx + dy;
  std::int64_t x = rx;
  std::int64_t y = 0;
  while (x >= 0) {
    plot(screen, cx + x, cy - y, colour);
    plot(screen, cx - x, cy - y, colour);
    plot(screen, cx - x, cy + y, colour);
    plot(screen, cx + x, cy + y, colour);
    const std::int64_t e2 = 2 * error;
    if (e2 <= dy) {
      ++y;
      dy += ddy;
      error += dy;
    }
    if (e2 >= dx || e2 > dy) {
      --x;
      dx += ddx;
      error += dx;
    }
  }
  // A tall thin ellipse stops early; its tips are finished straight up and down.
  for (; y < ry; ++y) {
    plot(screen, cx, cy + y, colour);
    plot(screen, cx, cy - y, colour);
  }
}

// Halves go to the even neighbour, as BASIC's rounding of these radii does.
std::int64_t roundEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace

void drawEllipse(ScreenState& screen, Pen& pen, int cx, int cy, int radius, int colour,
                 double aspect) {
  if (radius < 0 || radius > kMaxRadius || !(aspect >= 0) || !std::isfinite(aspect)) return;
  colour = drawingColour(colour);
  // The aspect is a single-precision number in BASIC; the radii are worked out from that value.
  // (Held to the float range first: converting a larger double would be undefined.)
  const double ratio = static_cast<float>(std::min(aspect, double{FLT_MAX}));
  if (ratio == 1.0) {
    traceCircle(screen, cx, cy, radius, colour);
  } else if (ratio > 1.0) {
    traceEllipse(screen, cx, cy, roundEven(radius / ratio), radius, colour);
  } else {
    traceEllipse(screen, cx, cy, radius, roundEven(radius * ratio), colour);
  }
  pen.x = cx;
  pen.y = cy;
  pen.colour = colour;
}

}  // namespace zod::console
