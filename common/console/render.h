#pragma once
// Turns the screen model into pictures and text: the native-resolution frame in the standard CGA
// colours (320 x 200 for graphics and 40 columns, 640 x 200 for 80 columns) and the UTF-8 text
// dump.

#include <string>

#include "common/console/screen.h"
#include "common/platform/platform.h"

namespace zod::console {

void renderFrame(const ScreenState& screen, platform::Frame& frame);

// 25 lines of 40 or 80 characters, trailing blanks kept, each ending in '\n'. On the graphics
// screen, the characters printed into each cell (blank where none).
std::string textDump(const ScreenState& screen);
// Line `row` (1 to 25) of it without its line end; empty for a row off the screen.
std::string textDumpRow(const ScreenState& screen, int row);

}  // namespace zod::console
