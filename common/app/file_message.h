#pragma once
// Telling the player about a file that could not be read or written.

#include <string_view>

#include "common/console/console.h"

namespace zod::app {

// Shows the message whole on the bottom rows of the screen: wrapped at blanks into rows one cell
// narrower than the screen (the last cell of the last row would scroll it), ending on row 25 and
// going up as far as it needs (four rows at most), each row blanked to its end first.
void showFileMessage(console::Console& con, std::string_view message);

}  // namespace zod::app
