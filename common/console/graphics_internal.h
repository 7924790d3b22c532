#pragma once
// Pieces shared by the drawing operations' files; not for callers outside the console.

#include <algorithm>

#include "common/console/screen.h"

namespace zod::console {

// Line, box, ellipse and fill take any colour number and draw in the nearest of 0..3.
inline int drawingColour(int colour) {
  return std::clamp(colour, 0, 3);
}

// Traces a line in the colour's low two bits, without touching the pen.
void traceLine(ScreenState& screen, int x0, int y0, int x1, int y1, int colour);

}  // namespace zod::console
