#pragma once
// The PC console: screen, speaker, keyboard and clock as the three programs use them.
// Every operation is a point between two steps of the running program: a pending press of an
// enabled key event runs its handler there, to completion, never re-entered by its own key.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/graphics.h"
#include "common/console/key_feed.h"
#include "common/console/key_script.h"
#include "common/console/keys.h"
#include "common/console/music.h"
#include "common/console/program_console.h"
#include "common/console/run_outputs.h"
#include "common/console/screen.h"
#include "common/console/text.h"
#include "common/console/ticks.h"
#include "common/platform/headless_platform.h"
#include "common/platform/platform.h"

namespace zod::console {

// Real time of one iteration of an empty counting loop of the original programs.
inline constexpr std::int64_t kDelayIterationMicros = 250;
// A tone this soon after the last one's end joins it.
inline constexpr std::int64_t kToneJoinMicros = 30000;
// How long a scripted run may poll for a key after its keys ran out before it gives up.
inline constexpr double kScriptPollSpanTicks = 60 * kTicksPerSecond;
// How long a scripted run may go on by itself after its keys ran out, waiting for nothing but time
// (a battle nobody ends), before it gives up.
inline constexpr double kScriptRunOnSpanTicks = 2 * 3600 * kTicksPerSecond;

// Thrown to end the whole program at once (abort key, closed window, scripted keys run out);
// the program's entry catches it.
struct ProgramExit {
  int status = 0;
  std::string message;
};

struct ConsoleOptions {
  std::vector<ScriptedKey> script;
  bool scripted = false;     // keys come from a script: when they run out, waiting ends the run
  std::string dumpDir;       // empty: no dumps
  std::string soundLogPath;  // empty: no sound log
  std::string fixedDate;     // mm-dd-yyyy to report instead of today's date (tests)
  // Recording: every key the program is given (from the keyboard or the script) goes to this file
  // as it is taken, with the seed and the date that make the run repeatable (key_script.h).
  std::string recordPath;  // empty: no recording
  std::optional<std::uint32_t> recordSeed;
  std::string recordNote;     // the command line, for the reader of the file
  std::string screenshotDir;  // where the screenshot key saves its pictures; empty: nowhere
};

class Console {
 public:
  Console(platform::Platform& platform, ConsoleOptions options);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- screens and colours
  void textScreen(int columns, bool colour = true);  // clears
  void graphicsScreen();                             // 320 x 200, clears
  void clear();
  void textColour(int foreground, std::optional<int> background = {},
                  std::optional<int> border = {});
  void graphicsColour(int background, int palette);  // applies at once
  void writeModeRegister(std::uint8_t value);        // bit 5 off: no blink, bright backgrounds
  void keyLabelsOff();

  // --- text
  void locate(std::optional<int> row, std::optional<int> column = {});
  void showCursor(bool visible);
  void print(std::string_view text);
  void printInteger(int value);
  void printReal(float value);
  void printChar(std::uint8_t code);
  void newLine();
  void padToColumn(int column);
  void loadScreenImage(std::span<const std::uint8_t> bytes);  // into text memory from offset 0

  // --- graphics
  int draw(std::string_view turtle);
  void line(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void ellipse(int cx, int cy, int radius, int colour, double aspect);
  int fill(int x, int y, int fillColour, int borderColour);
  int capture(int x1, int y1, int x2, int y2, CapturedImage& out);
  int place(const CapturedImage& image, int x, int y);
  int pixel(int x, int y);

  // --- sound
  // Waits for the previous tone to end, then starts this one and returns at once.
  void tone(double frequency, double ticks) {
    step();
    // Most tones of a headless run find the speaker free, and with no sound log they are the
    // clock arithmetic alone: inline.
    if (onlyTimeCanPass() && !outputs_.logsSound() && headless_->nowMicros() >= speakerFree_us_) {
      startTone(headless_->nowMicros(), ticks);
      return;
    }
    toneAfterStep(frequency, ticks);
  }
  // Plays a music string and returns when its last note has sounded.
  int play(std::string_view music);

  // --- keyboard
  std::string pollKey();                           // the pending key, or empty text
  std::string waitKey();                           // one key, without echo
  std::string lineInput(std::string_view prompt);  // a line typed with echo up to Enter
  std::string date();                              // mm-dd-yyyy
  void setKeyboardLocks(bool numLock, bool capsLock);

  // --- key events 1..14
  void setKeyHandler(int event, std::function<void()> handler);
  // A disabled event drops its remembered press; the change ends with a step, where an enabled
  // event's remembered press runs.
  void setKeyEvent(int event, KeyEventState state);
  // Every event at once, as one step: no handler runs between two of the changes. Programs switch
  // whole groups around every risky stretch, most often with no press remembered: that case is one
  // copy of the states, inline.
  void setKeyEventGroup(const KeyEventGroup& states) {
    std::copy(states.begin(), states.end(), eventStates_.begin() + 1);
    if (pressesPending_) dropDisabledPresses(states);
    step();
  }
  KeyEventState keyEvent(int event) const;
  // Every event disabled, its remembered press dropped and its handler removed, and the error
  // handler removed: a program that ends leaves nothing of its own behind on the console.
  void releaseKeyEvents();
  // A new program begins: screen, colours, cursor, PLAY state, key events and keyboard buffer as
  // at power-on.
  void startProgram();
  // A point between two steps for long loops that call no other console operation. Every
  // operation begins with one, and most have nothing to do there: those cost a count and one
  // test, inline.
  void step() {
    ++operationCount_;
    if (stepLooks_) lookForKeys();
  }

  // While one is alive, key handlers wait: several operations that make up one statement of the
  // original (a message of several items) are not split by a handler.
  class HandlerHold {
   public:
    explicit HandlerHold(Console& console) : console_(console) { ++console_.holdDepth_; }
    ~HandlerHold() { --console_.holdDepth_; }
    HandlerHold(const HandlerHold&) = delete;
    HandlerHold& operator=(const HandlerHold&) = delete;

   private:
    Console& console_;
  };

  // --- time
  void delay(int iterations);  // an empty counting loop of so many iterations
  double nowTicks();

  // --- errors: a failed operation reports its BASIC error number here and does nothing else.
  void setErrorHandler(std::function<void(int error)> handler);

  // Writes the final dump; the program's entry calls it on every way out.
  void finish();

  // The count of console operations is what makes a recording exact: console steps (one as each
  // operation begins) and key handlers that ran to their end, since the console was made; each
  // value of it is a point of the run. Keys are recorded at the point where they were taken, in
  // its step or in a wait after it, and a replay presses them there again, whatever the clocks say
  // (see key_feed.h).
  std::int64_t operationCount() const { return operationCount_; }
  // Every batch of keys the program takes, and a closed window, as the recording sees them: for a
  // program that keeps a recording of its own. Empty: none.
  using KeyListener = std::function<void(std::int64_t point, bool inStep, double tick,
                                         const std::vector<std::string>& keys, bool closed)>;
  void setKeyListener(KeyListener listener) { keyListener_ = std::move(listener); }
  // Plays recorded keys again from here on, their points counted from the current point, at once
  // and without dumps or sound log: a resumed run. Once the last is pressed and the run has come
  // to point `until` (counted the same way), or waits for a key with none left, `onEnd` runs and
  // the keyboard is listened to again (unless the run's own script is a replay).
  void resumeRecording(std::vector<ScriptedKey> keys, std::int64_t until,
                       std::function<void()> onEnd);
  bool resuming() const { return feed_.resuming(); }
  // False when a recording was asked for and its file cannot be written.
  bool recordingOk() const { return options_.recordPath.empty() || feed_.recordingOpen(); }

  const ScreenState& screen() const { return screen_; }
  const TextCursor& cursor() const { return cursor_; }
  const ProgramConsole& program() const { return program_; }

 private:
  using EventSlot = ProgramConsole::EventSlot;

  void changed() { dirty_ = true; }
  // Whether a step has anything to look at; worked out again wherever one of its parts changes,
  // so that the step itself tests one flag.
  void updateStepLooks() {
    stepLooks_ = listening_ || pressesPending_ || feed_.replaying() || feed_.resuming();
  }
  void setPressesPending(bool pending) {
    pressesPending_ = pending;
    updateStepLooks();
  }
  void report(int error);
  void pressKey(const std::string& key);
  // Tells the listener and the recording of a batch of keys taken, or of a closed window.
  void noteTaken(bool inStep, const std::vector<std::string>& keys, bool closed);
  // Presses keys taken in one look at the keyboard, noting them first.
  void takeKeys(const std::vector<std::string>& keys, bool inStep);
  [[noreturn]] void windowClosed(bool inStep);
  // A batch from the feed, as if taken from the keyboard there.
  void pressBatch(const KeyBatch& batch, bool inStep);
  void pumpInput(bool force);
  // The remembered presses of the events the group disables are dropped.
  void dropDisabledPresses(const KeyEventGroup& states);
  // The part of a step that looks for keys and runs the handlers of pending presses.
  void lookForKeys();
  bool pressRecordedKeys(KeyMoment moment);
  void holdUntilTick(double tick);
  void waitForRecordedKeysHere();
  void takeScreenshot();
  void runPendingHandlers();
  void pressDueScriptKey(std::int64_t until_us, bool waitingForKey);
  void waitUntilMicros(std::int64_t end_us);
  // A wait in which nothing can happen but time passing: a headless run with no handler to run
  // and no key to press before end_us. Done at once, with the checks of a wait that runs on by
  // itself; false (nothing done) when the wait must look at its keys and handlers. Inline, as
  // every tone asks.
  bool waitQuietly(std::int64_t end_us) {
    if (!onlyTimeCanPass()) return false;
    const std::int64_t now = headless_->nowMicros();
    if (now >= end_us) return true;
    if (const auto due = feed_.scriptKeyDue(eventStates_, false); due && *due <= end_us) {
      return false;
    }
    waitOnByItself(now, end_us);
    return true;
  }
  // A headless run with no handler to run and no recorded key to press: until a scripted key is
  // due, nothing happens but the clock moving on.
  bool onlyTimeCanPass() const {
    return headless_ != nullptr && !pressesPending_ && !feed_.nextIsRecorded();
  }
  // The rest of a quiet wait: the end of a run left to itself too long, or the clock moved on.
  void waitOnByItself(std::int64_t now_us, std::int64_t end_us);
  // Ends a scripted run whose keys ran out and that has gone on by itself too long.
  void endIfRunOnTooLong(std::int64_t now_us);
  // Everything of a tone after its step.
  void toneAfterStep(double frequency, double ticks);
  // The speaker is busy from the tone's start, which is the end of the one before when that ended
  // just now (so that a slow wake-up leaves no gap between them); returns the start.
  std::int64_t startTone(std::int64_t now_us, double ticks) {
    const std::int64_t start =
        now_us - speakerFree_us_ <= kToneJoinMicros ? speakerFree_us_ : now_us;
    speakerFree_us_ = start + ticksToMicros(ticks);
    return start;
  }
  void waitForSpeaker() {
    if (!waitQuietly(speakerFree_us_)) waitForSpeakerWithKeys();
  }
  // A wait for the speaker that may press keys and run handlers.
  void waitForSpeakerWithKeys();
  void writeDump();
  // The cursor shows while the program waits for a key with it switched on (on a text screen), and
  // always during a line input.
  bool cursorShown() const;
  bool cursorMarkNow();  // shown and, if it blinks, in its visible phase now
  void renderScreen(platform::Frame& frame, bool cursorMark) const;
  void present();
  void saveUnderMark();
  void restoreUnderMark();
  [[noreturn]] void scriptRanOut(std::string_view where);
  void endResumeIfDone(bool atKeyWait);

  platform::Platform& platform_;
  // The same platform when it is the plain headless one, whose clock is read without a call.
  platform::HeadlessPlatform* headless_;
  ConsoleOptions options_;
  RunOutputs outputs_;
  KeyFeed feed_;
  ProgramConsole program_;
  // The running program's parts of it, by the names the operations use.
  ScreenState& screen_ = program_.screen;
  TextCursor& cursor_ = program_.cursor;
  Pen& pen_ = program_.pen;
  MusicState& music_ = program_.music;
  std::vector<std::string>& keyBuffer_ = program_.keyBuffer;
  std::array<EventSlot, kKeyEventCount + 1>& events_ = program_.events;
  KeyEventStates& eventStates_ = program_.eventStates;
  std::function<void(int)>& errorHandler_ = program_.errorHandler;
  bool dirty_ = true;
  bool waitingForInput_ = false;
  bool lineInput_ = false;
  bool presentedMark_ = false;  // the window's last frame shows the cursor
  platform::Frame shown_;       // the screen with the cursor, as presented
  // Where the cursor is drawn in shown_, and the pixels it covers there, so that a blink puts
  // back or draws one cell and leaves the rest of the frame as it is.
  platform::PixelRect markArea_;
  std::vector<std::uint32_t> underMark_;
  bool numLock_ = false;  // the keyboard's own state, kept from program to program
  bool capsLock_ = false;
  std::int64_t speakerFree_us_ = 0;
  std::int64_t lastPump_us_ = -1;
  int holdDepth_ = 0;
  bool listening_ = true;        // the platform can deliver keys: steps look at it
  bool pressesPending_ = false;  // some event slot may hold a press (false: none does)
  bool stepLooks_ = true;        // see updateStepLooks
  bool finished_ = false;
  std::vector<platform::KeyPress> inputScratch_;
  std::int64_t operationCount_ = 0;
  KeyListener keyListener_;
};

}  // namespace zod::console
