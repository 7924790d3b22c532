#pragma once
// What a program owns of the console: the screen with its colours, the text cursor, the graphics
// pen, the PLAY state, the key events with their handlers, the keyboard buffer and the error
// handler.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/console/graphics.h"
#include "common/console/keys.h"
#include "common/console/music.h"
#include "common/console/screen.h"
#include "common/console/text.h"

namespace zod::console {

enum class KeyEventState : std::uint8_t { Disabled, Enabled, Suspended };
// The state of every key event at once, event 1 first.
using KeyEventGroup = std::array<KeyEventState, kKeyEventCount>;
// The state of each key event by its number 1..14; element 0 is unused.
using KeyEventStates = std::array<KeyEventState, kKeyEventCount + 1>;

// Everything of the console that a program can see or change. Each program starts with a fresh
// one, as at power-on; what lives for the whole run (the key script and recording, dumps, sound
// log, the platform, the keyboard locks) stays outside it.
struct ProgramConsole {
  // An event's state is kept apart, in eventStates: programs switch whole groups of them around
  // every risky stretch, which then is one copy of a few bytes.
  struct EventSlot {
    bool pending = false;
    bool running = false;
    std::function<void()> handler;
  };

  ProgramConsole();

  ScreenState screen;
  TextCursor cursor;
  Pen pen;
  MusicState music;
  std::vector<std::string> keyBuffer;
  std::array<EventSlot, kKeyEventCount + 1> events{};
  KeyEventStates eventStates{};  // all Disabled
  std::function<void(int)> errorHandler;
};

}  // namespace zod::console
