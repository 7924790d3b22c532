#pragma once
// The player's comfort keys: window and picture settings, screenshots and sound, on chords that
// no prompt of the game reads (Alt with a letter, Ctrl or Alt with Plus or Minus, F11, F12), so
// that they can never be taken for a game key.

#include <string_view>

#include "common/platform/platform.h"

namespace zod::platform {

enum class ComfortAction {
  None,              // a key for the game
  ToggleFullScreen,  // Alt+Enter, F11
  Larger,            // Ctrl or Alt with Plus (or =): the window one step larger
  Smaller,           // Ctrl or Alt with Minus: one step smaller
  ToggleAspect,      // Alt+A: 4:3 picture (the monitor's) or square pixels
  Screenshot,        // F12, Alt+S: zod-NNNN.png in the game directory
  ToggleMute,        // Alt+M
};

ComfortAction comfortActionOf(const KeyPress& press);

// One line for each comfort key, for --help and the manual.
std::string_view comfortKeysHelp();

}  // namespace zod::platform
