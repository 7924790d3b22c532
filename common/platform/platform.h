#pragma once
// The one seam to the outside world. Everything above it (the console and the three programs)
// runs the same whether a window or the headless backend is behind it.

#include <cstdint>
#include <string>
#include <vector>

namespace zod::platform {

// A finished picture at the screen's native resolution, pixels as 0xRRGGBB, row by row.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// An area of pixels: the left column, the top row, the width and the height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

enum class KeyCode : std::uint8_t {
  Character,  // text holds the character (with Shift applied, before any lock)
  Enter,
  Escape,
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
};

struct KeyPress {
  KeyCode code = KeyCode::Character;
  std::string text;  // UTF-8, for KeyCode::Character
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows a frame; called when the picture changed and the program is about to wait.
  virtual void present(const Frame& frame) = 0;
  // Shows a frame that differs from the one presented last only within `changed` (a blink of the
  // cursor): a backend that redraws only what changed need look nowhere else.
  virtual void presentChange(const Frame& frame, const PixelRect& changed) {
    (void)changed;
    present(frame);
  }
  // Appends the key presses that arrived since the last call; false once the window was closed.
  virtual bool pollInput(std::vector<KeyPress>& out) = 0;
  // Sounds the speaker at frequency_hz (0 = silence) from start_us for duration_us.
  virtual void scheduleTone(double frequency_hz, std::int64_t start_us,
                            std::int64_t duration_us) = 0;
  // Microseconds of the platform's clock since it started.
  virtual std::int64_t nowMicros() = 0;
  // Sleeps until the clock reaches wake_us or input arrives; a virtual clock jumps to wake_us.
  virtual void waitUntil(std::int64_t wake_us) = 0;
  // True when no player is present: virtual clock, no window, no sound.
  virtual bool isHeadless() const = 0;
  // Tells the player something for a few seconds outside the game's picture, where the backend
  // has such a place (the window's title bar); the others let it go.
  virtual void showNotice(const std::string& text) { (void)text; }
  // False for a backend whose pollInput never returns a key press nor a closed window: the
  // console then need not look at it (nor at the clock) at every step.
  virtual bool deliversInput() const { return true; }
};

}  // namespace zod::platform
