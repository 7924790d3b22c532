/*
 * Sorts one key press into a window, picture or sound action, or into None, which leaves the press
 * to the game. The key code alone settles the function keys, and Enter needs only Alt; character
 * keys go on to tests of their text and modifiers. No state is kept between calls.
 */
#include "common/platform/comfort_keys.h"

namespace zod::platform {

ComfortAction comfortActionOf(const KeyPress& press) {
  switch (press.code) {
    case KeyCode::Enter:
      return press.alt ? ComfortAction::ToggleFullScreen : ComfortAction::None;
    case KeyCode::F11:
      return ComfortAction::ToggleFullScreen;
    case KeyCode::F12:
      return ComfortAction::Screenshot;
    case KeyCode::Character:
      break;
    default:
      return ComfortAction::None;
  }
  if (press.text.size() != 1 || !(press.ctrl || press.alt)) return ComfortAction::None;
  const char c = press.text[0];
  // Must stand before the Alt-only test below, which would turn Ctrl+Plus into None.
  if (c == '+' || c == '=') return ComfortAction::Larger;
  if (c == '-' || c == '_') return ComfortAction::Smaller;
  // Ctrl+Alt+A ends here too: letters count only with Alt and no Ctrl.
  if (!press.alt || press.ctrl) return ComfortAction::None;  // Ctrl+letter is the game's
  switch (c) {
    case 'a':
    case 'A':
      return ComfortAction::ToggleAspect;
    case 's':
    case 'S':
      return ComfortAction::Screenshot;
    case 'm':
    case 'M':
      return ComfortAction::ToggleMute;
    default:
      return ComfortAction::None;
  }
}

std::string_view comfortKeysHelp() {
  return "  Alt+Enter, F11     full screen on and off\n"
         "  Ctrl+Plus, Ctrl+Minus (or Alt+Plus, Alt+Minus)\n"
         "                     the window one step larger or smaller\n"
         "  Alt+A              aspect correction (4:3 picture) on and off\n"
         "  F12, Alt+S         save a screenshot as zod-NNNN.png in the game directory\n"
         "  Alt+M              sound off and on\n";
}

}  // namespace zod::platform
