#pragma once
// The palette menu: eight pairs of fleet colours on four sea colours.

#include <cstdint>

#include "common/console/console.h"

namespace zod::setup {

struct PaletteChoice {
  std::int16_t backgroundColour = 16;  // 16 + c: sea colour c with the bright drawing colours
  std::int16_t paletteNumber = 0;
};

// What choice n (1..8) stores; anything else counts as choice 1.
PaletteChoice paletteForChoice(int choice);

// Shows the menu, reads one key and leaves the screen cleared in the 320 x 200 mode with the
// chosen colours.
PaletteChoice choosePalette(console::Console& con);

}  // namespace zod::setup
