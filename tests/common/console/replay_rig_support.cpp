/*
 * Builds the presses and runs the programs that the replay tests compare. A run makes a console on
 * the given platform, hands it to the program together with its notes, and turns the thrown end of
 * the program into a status and a last screen. The program that visits the different places shares
 * a few local variables with its key handlers, which the console calls back while an operation is
 * under way.
 */
#include "tests/common/console/replay_rig.h"

#include <utility>

#include "common/console/keys.h"
#include "common/console/render.h"

namespace zod::console::testing {

platform::KeyPress press(platform::KeyCode code) {
  return platform::KeyPress{code, "", false, false, false};
}

platform::KeyPress character(const char* text) {
  return platform::KeyPress{platform::KeyCode::Character, text, false, false, false};
}

void KeyNotes::note(const Console& con, const std::string& what) {
  log.push_back(what + " @" + std::to_string(con.operationCount()));
  points.push_back(con.operationCount());
}

// Left by an exception alone, since its last loop has no exit. The handlers capture the locals by
// reference, so they must not be called once it has been left.
void everyKindOfPlace(Console& con, KeyNotes& notes, const KeyPlaces& shape) {
  bool inDelay = false;
  int f10 = 0;
  con.setKeyHandler(1, [&] {
    notes.setDrawing(true);
    notes.note(con, "help");
    con.locate(20, 1);
    con.print("help shown");
    con.delay(shape.helpDelay);
    if (shape.helpSounds) con.tone(300, 1);
    notes.setDrawing(false);
    // The point the console gives the handler's end, one past its last operation.
    if (inDelay) notes.helpEndsInDelay.push_back(con.operationCount() + 1);
  });
  con.setKeyHandler(10, [&] { ++f10; });  // no console operation at all
  con.setKeyHandler(11, [&] {
    notes.note(con, "up");
    con.tone(440, 2);
  });
  con.textScreen(40);
  for (int event : {1, 10, 11}) con.setKeyEvent(event, KeyEventState::Enabled);
  for (int round = 0; round < shape.rounds; ++round) {
    con.locate(1, 1);
    con.printInteger(round);
    for (int i = 0; i < shape.stretch; ++i) {
      con.locate(2, 1);
      con.printInteger(i);
    }
    // Raised around this delay alone, so help that breaks into a tone or into the suspended
    // round's delay adds no end point.
    inDelay = true;
    con.delay(shape.delay);
    inDelay = false;
    con.tone(500, shape.toneTicks);
    con.tone(600, shape.toneTicks);
    if (shape.playsMusic) con.play("L32 C D");
    if (const std::string key = con.pollKey(); !key.empty()) {
      notes.note(con, "poll " + keyToken(key));
    }
    if (round == shape.suspendedRound) {
      con.setKeyEvent(11, KeyEventState::Suspended);
      con.delay(400);
      con.setKeyEvent(11, KeyEventState::Enabled);
    }
    // With questionEvery 2 the odd rounds ask; with 1 no round does, as the remainder is then 0.
    // It must not be 0.
    if (round % shape.questionEvery == 1) {
      con.locate(3, 1);
      con.print("answer?");
      notes.note(con, "answer " + keyToken(con.waitKey()));
    }
    notes.note(con, "f10 " + std::to_string(f10));
  }
  for (;;) notes.note(con, "after " + keyToken(con.waitKey()));
}

Outcome runOn(platform::Platform& platform, ConsoleOptions options, const Program& program,
              std::function<void(bool)> drawing) {
  Outcome out;
  out.notes.drawing = std::move(drawing);
  Console con(platform, std::move(options));
  try {
    program(con, out.notes);
  } catch (const ProgramExit& exit) {
    out.status = exit.status;
  }
  out.notes.drawing = nullptr;  // the live clock it slows goes before the outcome
  out.screen = textDump(con.screen());
  return out;
}

}  // namespace zod::console::testing
