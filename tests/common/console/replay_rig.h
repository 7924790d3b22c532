#pragma once
// What the replay tests share: presses that come in batches at moments of a live clock, a program
// with every kind of place a key can land, the notes it keeps of where each key reached it, and
// one run of a program on a platform.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/platform/platform.h"

namespace zod::console::testing {

struct Batch {
  std::int64_t at_us;
  std::vector<platform::KeyPress> keys;
};

platform::KeyPress press(platform::KeyCode code);
platform::KeyPress character(const char* text);

// What a program notes as it runs, each line with the console point it was noted at.
struct KeyNotes {
  std::vector<std::string> log;
  std::vector<std::int64_t> points;  // of each line of the log
  // The points the help handler ended at when it broke into a delay.
  std::vector<std::int64_t> helpEndsInDelay;
  // Told while a handler draws, so that a live clock can run slower or faster then; may be empty.
  std::function<void(bool)> drawing;

  void setDrawing(bool on) const {
    if (drawing) drawing(on);
  }
  void note(const Console& con, const std::string& what);
};
using Program = std::function<void(Console&, KeyNotes&)>;

// The shape of everyKindOfPlace: how many rounds, how long each of its stretches lasts.
struct KeyPlaces {
  int rounds;
  int stretch;  // operations in a row without a wait
  int delay;    // iterations of each round's delay
  double toneTicks;
  bool playsMusic;
  int suspendedRound;  // the round in which the Up event is suspended for a while
  int questionEvery;   // a question in every round whose number leaves 1 divided by this
  int helpDelay;
  bool helpSounds;  // the help handler ends with a tone
};

// A program with every kind of place a key can land: delays and tones that a handler breaks
// into, handlers that wait themselves (F1, help) or run no operation at all (F10), a handler that
// sounds (Up), a stretch of operations without a wait, polls, a suspended event and questions.
// It notes where the help handler ended when it broke into a delay, so that a test can tell the
// case was met.
void everyKindOfPlace(Console& con, KeyNotes& notes, const KeyPlaces& shape);

struct Outcome {
  KeyNotes notes;
  std::string screen;
  int status = -1;  // how the run ended; -1: it did not end with a ProgramExit
};

// Runs the program on the platform until it ends; drawing is told while handlers draw.
Outcome runOn(platform::Platform& platform, ConsoleOptions options, const Program& program,
              std::function<void(bool)> drawing = {});

}  // namespace zod::console::testing
