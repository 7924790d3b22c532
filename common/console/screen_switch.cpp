/*
 * Compares the request with ScreenState, resets colours on a change, then has the text functions
 * set and clear the screen.
 */
#include "common/console/screen_switch.h"

namespace zod::console {
namespace {

void defaultTextColours(ScreenState& screen, TextCursor& cursor) {
  cursor.foreground = kDefaultForeground;
  cursor.background = kDefaultBackground;
  screen.border = 0;
}

}  // namespace

void switchToText(ScreenState& screen, TextCursor& cursor, int columns, bool colour) {
  // After a request for 60 columns a repeat still differs, since setTextMode stores 80.
  const bool sameMode = screen.mode == ScreenMode::Text && screen.columns == columns &&
                        screen.colourEnabled == colour;
  // Comes before setTextMode, which clears on the cursor's background.
  if (!sameMode) defaultTextColours(screen, cursor);
  setTextMode(screen, cursor, columns);
  screen.colourEnabled = colour;
  screen.blinkEnabled = true;
}

void switchToGraphics(ScreenState& screen, TextCursor& cursor, Pen& pen) {
  if (screen.mode != ScreenMode::Graphics) {
    defaultTextColours(screen, cursor);
    screen.graphicsPalette = kDefaultGraphicsPalette;
  }
  screen.graphicsBackground = kDefaultGraphicsBackground;
  setGraphicsMode(screen, cursor);
  screen.blinkEnabled = true;
  // The pen starts afresh even when graphics was already on.
  pen = Pen{};
}

}  // namespace zod::console
