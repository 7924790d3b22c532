#pragma once
// Switching the screen mode, as the PC's BASIC does it (checked against its interpreter): a new
// mode starts in colour 7 on 0 with a black border, the graphics screen in a black background
// (bright set) with palette 1; a switch to the mode already shown keeps the text colours and the
// graphics palette, and the graphics background goes back to black. The mode register is
// reprogrammed, so blinking is on again. The cursor goes home; whether it is shown stays as set.

#include "common/console/graphics.h"
#include "common/console/screen.h"
#include "common/console/text.h"

namespace zod::console {

inline constexpr int kDefaultForeground = 7;
inline constexpr int kDefaultBackground = 0;
inline constexpr int kDefaultGraphicsBackground = 16;  // black, bright drawing colours
inline constexpr int kDefaultGraphicsPalette = 1;

// Clears the new screen.
void switchToText(ScreenState& screen, TextCursor& cursor, int columns, bool colour);
void switchToGraphics(ScreenState& screen, TextCursor& cursor, Pen& pen);

}  // namespace zod::console
