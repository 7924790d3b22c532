#pragma once
// The picture scaled up into the window by nearest pixels, drawn in parts: the part of the
// scaled copy that shows a changed area of the picture, pixel for pixel what drawing the whole
// copy would give there.

#include <array>
#include <cstdint>
#include <vector>

#include "common/platform/frame_changes.h"
#include "common/platform/platform.h"

namespace zod::platform {

// Which pixel of the picture each pixel of its scaled copy shows, column by column and row by
// row; as in any scaling by nearest pixels, neither ever goes back.
struct ScaleMap {
  std::vector<int> column;  // one for each column of the copy: the picture's column
  std::vector<int> row;     // one for each row of the copy: the picture's row
};

// Where the picture goes in an output of w x h pixels: the largest area of the picture's shape
// (base_w x base_h), or with integer scaling the largest whole multiple of it (at least one),
// centred.
PixelRect pictureArea(int w, int h, bool integerScaling, int base_w, int base_h);

// The black bars around the picture at dest in an output of w x h, and only there: above, below,
// left and right of it (those with no room are empty).
std::array<PixelRect, 4> barsAround(int w, int h, PixelRect dest);

// Draws into an output of 32-bit pixels (pitch bytes a row) the pixels of frame's scaled copy,
// standing at dest, that show the frame's area; map scales frame to dest's size. Returns the
// part of the output drawn, empty when it shows nothing of the area.
PixelRect drawScaled(const Frame& frame, PixelRect area, const ScaleMap& map, PixelRect dest,
                     void* pixels, int pitch);

}  // namespace zod::platform
