#include "common/console/console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>

#include "common/console/cursor_mark.h"
#include "common/console/keys.h"
#include "common/console/render.h"
#include "common/console/screen_switch.h"
#include "common/console/ticks.h"
#include "common/platform/comfort_keys.h"

namespace zod::console {
namespace {

constexpr std::size_t kKeyBufferSize = 15;       // the BIOS keyboard buffer holds 15 keys
constexpr std::int64_t kInputPollMicros = 2000;  // how often operations look at the keyboard
// A live wait sleeps until input comes, its time is up or the cursor blinks; nothing else changes
// the screen then, so otherwise it wakes by itself no more than once a second.
constexpr std::int64_t kIdleSliceMicros = 1000000;
constexpr std::size_t kLineInputMax = 254;

// When a blinking cursor next turns on or off: the only change on a screen that waits for a key.
std::int64_t nextBlinkPhase(std::int64_t now_us) {
  return (now_us / kCursorBlinkHalfMicros + 1) * kCursorBlinkHalfMicros;
}

// The least area that holds both; an empty one adds nothing.
platform::PixelRect boundingArea(const platform::PixelRect& a, const platform::PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return platform::PixelRect{left, top, std::max(a.x + a.w, b.x + b.w) - left,
                             std::max(a.y + a.h, b.y + b.h) - top};
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", (local.tm_mon + 1) % 100, local.tm_mday % 100,
                (local.tm_year + 1900) % 10000);
  return text;
}

// Runs a key handler with its slot marked busy, so that its own key is not delivered into it.
struct RunningGuard {
  bool& flag;
  explicit RunningGuard(bool& f) : flag(f) { flag = true; }
  ~RunningGuard() { flag = false; }
};

// Sets a flag for a stretch and gives it back its old value after.
struct FlagHold {
  bool& flag;
  bool old;
  FlagHold(bool& f, bool value) : flag(f), old(f) { flag = value; }
  ~FlagHold() { flag = old; }
  FlagHold(const FlagHold&) = delete;
  FlagHold& operator=(const FlagHold&) = delete;
};

}  // namespace

Console::Console(platform::Platform& platform, ConsoleOptions options)
    : platform_(platform),
      headless_(dynamic_cast<platform::HeadlessPlatform*>(&platform)),
      options_(std::move(options)),
      outputs_(options_.dumpDir, options_.soundLogPath, options_.screenshotDir),
      feed_(std::move(options_.script), options_.scripted || platform_.isHeadless(),
            platform_.nowMicros()) {
  listening_ = platform_.deliversInput();
  updateStepLooks();
  if (!options_.recordPath.empty()) {
    // A recorded run reports the date it began on all through, so that its replay can too.
    if (options_.fixedDate.empty()) options_.fixedDate = today();
    feed_.openRecording(options_.recordPath,
                        RecordingHeader{options_.recordSeed, options_.fixedDate},
                        options_.recordNote);
  }
}

Console::~Console() {
  finish();
}

// --- screens and colours ---------------------------------------------------------------------

void Console::textScreen(int columns, bool colour) {
  step();
  if (columns != 40 && columns != 80) return report(kIllegalFunctionCall);
  switchToText(screen_, cursor_, columns, colour);
  changed();
}

void Console::graphicsScreen() {
  step();
  switchToGraphics(screen_, cursor_, pen_);
  changed();
}

void Console::clear() {
  step();
  clearScreen(screen_, cursor_);
  if (screen_.mode == ScreenMode::Graphics) pen_ = Pen{};  // CLS also resets colour, scale, angle
  changed();
}

void Console::textColour(int foreground, std::optional<int> background, std::optional<int> border) {
  step();
  if (foreground < 0 || foreground > 31 || (background && (*background < 0 || *background > 15)) ||
      (border && (*border < 0 || *border > 15))) {
    return report(kIllegalFunctionCall);
  }
  cursor_.foreground = foreground;
  if (background) cursor_.background = *background;
  if (border) screen_.border = *border;
  changed();
}

void Console::graphicsColour(int background, int palette) {
  step();
  if (background < 0 || background > 255 || palette < 0) return report(kIllegalFunctionCall);
  screen_.graphicsBackground = background;
  screen_.graphicsPalette = palette & 1;
  changed();
}

void Console::writeModeRegister(std::uint8_t value) {
  step();
  screen_.blinkEnabled = (value & 0x20) != 0;
  changed();
}

void Console::keyLabelsOff() {
  step();
  cursor_.keyLabels = false;
}

// --- text ----------------------------------------------------------------------------------

void Console::locate(std::optional<int> row, std::optional<int> column) {
  step();
  const int lastRow = cursor_.keyLabels ? kTextRows - 1 : kTextRows;
  if ((row && (*row < 1 || *row > lastRow)) ||
      (column && (*column < 1 || *column > screen_.columns))) {
    return report(kIllegalFunctionCall);
  }
  if (row) cursor_.row = *row;
  if (column) cursor_.column = *column;
}

void Console::showCursor(bool visible) {
  step();
  cursor_.visible = visible;
  changed();
}

void Console::print(std::string_view text) {
  step();
  printText(screen_, cursor_, text);
  changed();
}

void Console::printInteger(int value) {
  step();
  console::printInteger(screen_, cursor_, value);
  changed();
}

void Console::printReal(float value) {
  step();
  console::printReal(screen_, cursor_, value);
  changed();
}

void Console::printChar(std::uint8_t code) {
  const char c = static_cast<char>(code);
  print(std::string_view(&c, 1));
}

void Console::newLine() {
  step();
  console::newLine(screen_, cursor_);
  changed();
}

void Console::padToColumn(int column) {
  step();
  console::padToColumn(screen_, cursor_, column);
  changed();
}

void Console::loadScreenImage(std::span<const std::uint8_t> bytes) {
  step();
  loadTextMemory(screen_, bytes);
  changed();
}

// --- graphics ------------------------------------------------------------------------------

int Console::draw(std::string_view turtle) {
  step();
  const int error = drawTurtle(screen_, pen_, turtle);
  changed();
  if (error != 0) report(error);
  return error;
}

void Console::line(int x1, int y1, int x2, int y2, int colour) {
  step();
  drawLine(screen_, pen_, x1, y1, x2, y2, colour);
  changed();
}

void Console::box(int x1, int y1, int x2, int y2, int colour) {
  step();
  drawBox(screen_, pen_, x1, y1, x2, y2, colour);
  changed();
}

void Console::ellipse(int cx, int cy, int radius, int colour, double aspect) {
  step();
  drawEllipse(screen_, pen_, cx, cy, radius, colour, aspect);
  changed();
}

int Console::fill(int x, int y, int fillColour, int borderColour) {
  step();
  const int error = floodFill(screen_, pen_, x, y, fillColour, borderColour);
  changed();
  if (error != 0) report(error);
  return error;
}

int Console::capture(int x1, int y1, int x2, int y2, CapturedImage& out) {
  step();
  const int error = captureImage(screen_, x1, y1, x2, y2, out);
  if (error != 0) report(error);
  return error;
}

int Console::place(const CapturedImage& image, int x, int y) {
  step();
  const int error = placeImage(screen_, image, x, y);
  changed();
  if (error != 0) report(error);
  return error;
}

int Console::pixel(int x, int y) {
  step();
  return readPixel(screen_, x, y);
}

// --- sound ---------------------------------------------------------------------------------

void Console::toneAfterStep(double frequency, double ticks) {
  // A tone waits for the one before it to end, not for its own end.
  waitForSpeaker();
  const std::int64_t start = startTone(platform_.nowMicros(), ticks);
  const std::int64_t duration = speakerFree_us_ - start;
  // The plain headless platform has no speaker: its tones are the clock arithmetic above.
  if (headless_ == nullptr) {
    const bool silent = frequency <= 0 || frequency >= kSilentFrequency;
    platform_.scheduleTone(silent ? 0.0 : frequency, start, duration);
  }
  if (!resuming()) outputs_.logTone(static_cast<double>(start) / kMicrosPerTick, frequency, ticks);
}

int Console::play(std::string_view music) {
  step();
  std::vector<Tone> tones;
  const int error = parseMusic(music, music_, tones);
  for (const Tone& t : tones) tone(t.frequency, t.ticks);
  waitForSpeaker();
  if (error != 0) report(error);
  return error;
}

// --- keyboard ------------------------------------------------------------------------------

std::string Console::pollKey() {
  step();
  if (!keyBuffer_.empty()) {
    std::string key = std::move(keyBuffer_.front());
    keyBuffer_.erase(keyBuffer_.begin());
    return key;
  }
  // A recorded key is pressed at its console point, however long the player waited for it.
  if (feed_.pollingCanRunOut(eventStates_) &&
      feed_.quietLongerThan(platform_.nowMicros(), kScriptPollSpanTicks)) {
    scriptRanOut("polling for a key");
  }
  return {};
}

std::string Console::waitKey() {
  step();
  const FlagHold waiting(waitingForInput_, true);
  for (;;) {
    endResumeIfDone(true);
    if (!keyBuffer_.empty()) {
      std::string key = std::move(keyBuffer_.front());
      keyBuffer_.erase(keyBuffer_.begin());
      return key;
    }
    if (feed_.nextIsRecorded()) {
      pressRecordedKeys(KeyMoment::KeyWait);
    } else if (feed_.scripted()) {
      if (feed_.ranOut()) scriptRanOut("waiting for a key");
      pressDueScriptKey(std::numeric_limits<std::int64_t>::max(), true);
    } else {
      present();
      const std::int64_t now = platform_.nowMicros();
      const bool blinking = cursorShown() && cursorBlinks(screen_);
      platform_.waitUntil(blinking ? nextBlinkPhase(now) : now + kIdleSliceMicros);
      pumpInput(true);
    }
    runPendingHandlers();
  }
}

std::string Console::lineInput(std::string_view prompt) {
  step();
  const FlagHold typing(lineInput_, true);
  writeText(screen_, cursor_, prompt);  // a prompt is written as it stands, not as a PRINT item
  changed();
  std::string line;
  for (;;) {
    const std::string key = waitKey();
    if (key == "\r") break;
    if (key == "\b") {
      if (line.empty()) continue;
      line.pop_back();
      if (cursor_.column > 1) {
        --cursor_.column;
        printText(screen_, cursor_, " ");
        --cursor_.column;
        changed();
      }
      continue;
    }
    if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32 || line.size() >= kLineInputMax)
      continue;
    line += key;
    print(key);
  }
  newLine();
  return line;
}

std::string Console::date() {
  step();
  if (!options_.fixedDate.empty()) return options_.fixedDate;
  return today();
}

void Console::setKeyboardLocks(bool numLock, bool capsLock) {
  step();
  numLock_ = numLock;
  capsLock_ = capsLock;
}

// --- key events ----------------------------------------------------------------------------

void Console::setKeyHandler(int event, std::function<void()> handler) {
  if (event < 1 || event > kKeyEventCount) return report(kIllegalFunctionCall);
  events_[static_cast<std::size_t>(event)].handler = std::move(handler);
}

void Console::setKeyEvent(int event, KeyEventState state) {
  if (event < 1 || event > kKeyEventCount) return report(kIllegalFunctionCall);
  eventStates_[static_cast<std::size_t>(event)] = state;
  if (state == KeyEventState::Disabled) events_[static_cast<std::size_t>(event)].pending = false;
  step();  // enabling lets a remembered press run now
}

void Console::dropDisabledPresses(const KeyEventGroup& states) {
  EventSlot* const slots = events_.data() + 1;
  for (std::size_t n = 0; n < states.size(); ++n) {
    if (states[n] == KeyEventState::Disabled) slots[n].pending = false;
  }
}

void Console::releaseKeyEvents() {
  eventStates_.fill(KeyEventState::Disabled);
  for (EventSlot& slot : events_) {
    slot.pending = false;
    slot.handler = nullptr;
  }
  errorHandler_ = nullptr;
}

void Console::startProgram() {
  program_ = ProgramConsole{};
  changed();
}

KeyEventState Console::keyEvent(int event) const {
  if (event < 1 || event > kKeyEventCount) return KeyEventState::Disabled;
  return eventStates_[static_cast<std::size_t>(event)];
}

void Console::lookForKeys() {
  endResumeIfDone(false);
  if (listening_) pumpInput(false);
  if (feed_.replaying()) pressRecordedKeys(KeyMoment::Step);
  if (pressesPending_) runPendingHandlers();
}

void Console::runPendingHandlers() {
  if (holdDepth_ > 0 || !pressesPending_) return;
  for (bool ran = true; ran;) {
    ran = false;
    for (int n = 1; n <= kKeyEventCount; ++n) {
      EventSlot& slot = events_[static_cast<std::size_t>(n)];
      if (!slot.pending || eventStates_[static_cast<std::size_t>(n)] != KeyEventState::Enabled ||
          slot.running)
        continue;
      slot.pending = false;
      if (!slot.handler) continue;
      {
        RunningGuard guard(slot.running);
        // The program that the handler interrupts waits no more while it runs.
        const FlagHold notWaiting(waitingForInput_, false);
        const FlagHold notTyping(lineInput_, false);
        slot.handler();
      }
      ++operationCount_;
      ran = true;
      break;
    }
  }
  setPressesPending(std::any_of(events_.begin(), events_.end(),
                                [](const EventSlot& slot) { return slot.pending; }));
}

void Console::pressKey(const std::string& key) {
  const int event = keyEventOf(key);
  if (event != 0 && eventStates_[static_cast<std::size_t>(event)] != KeyEventState::Disabled) {
    events_[static_cast<std::size_t>(event)].pending = true;  // trapped: never reaches the buffer
    setPressesPending(true);
    return;
  }
  if (keyBuffer_.size() < kKeyBufferSize) keyBuffer_.push_back(key);
}

void Console::noteTaken(bool inStep, const std::vector<std::string>& keys, bool closed) {
  if (keyListener_) keyListener_(operationCount_, inStep, nowTicks(), keys, closed);
  if (feed_.records()) feed_.record(operationCount_, inStep, nowTicks(), keys, closed);
}

void Console::takeKeys(const std::vector<std::string>& keys, bool inStep) {
  noteTaken(inStep, keys, false);
  for (const std::string& key : keys) pressKey(key);
}

void Console::windowClosed(bool inStep) {
  noteTaken(inStep, {}, true);
  throw ProgramExit{0, "window closed"};
}

void Console::pressBatch(const KeyBatch& batch, bool inStep) {
  if (!batch.keys.empty()) takeKeys(batch.keys, inStep);
  if (batch.closesWindow) windowClosed(inStep);
}

// Called with force false only from step(), so that the keys it takes are recorded as taken in
// a step; every other caller is a wait.
void Console::pumpInput(bool force) {
  if (!listening_) return;  // a platform that delivers no input has none to look at
  const std::int64_t now = platform_.nowMicros();
  if (!force && lastPump_us_ >= 0 && now - lastPump_us_ < kInputPollMicros) return;
  lastPump_us_ = now;
  inputScratch_.clear();
  if (!platform_.pollInput(inputScratch_)) windowClosed(!force);
  std::vector<std::string> keys;
  for (const platform::KeyPress& press : inputScratch_) {
    const platform::ComfortAction action = platform::comfortActionOf(press);
    if (action == platform::ComfortAction::Screenshot) takeScreenshot();
    // Comfort keys are never the game's; a replay is not to be disturbed by the keyboard.
    if (action != platform::ComfortAction::None || feed_.replaying()) continue;
    std::string key = translateKeyPress(press, numLock_, capsLock_);
    if (!key.empty()) keys.push_back(std::move(key));
  }
  if (!keys.empty()) takeKeys(keys, !force);
}

void Console::takeScreenshot() {
  if (!outputs_.screenshots()) return;
  platform::Frame frame;
  renderScreen(frame, cursorMarkNow());
  platform_.showNotice(outputs_.saveScreenshot(frame));
}

// --- time ----------------------------------------------------------------------------------

void Console::delay(int iterations) {
  step();
  std::int64_t remaining =
      static_cast<std::int64_t>(std::max(iterations, 0)) * kDelayIterationMicros;
  if (waitQuietly(platform_.nowMicros() + remaining)) return;
  while (remaining > 0) {
    const std::int64_t start = platform_.nowMicros();
    waitUntilMicros(start + remaining);
    remaining -= platform_.nowMicros() - start;
    // A handler runs in the middle of the loop; the loop then counts on where it was.
    runPendingHandlers();
  }
  waitForRecordedKeysHere();
}

void Console::waitForSpeakerWithKeys() {
  // A replay's keys taken in this wait are pressed even when the speaker is already free here:
  // the live run may have come to it later by the clock and waited.
  if (feed_.nextIsRecorded() && pressRecordedKeys(KeyMoment::Wait)) runPendingHandlers();
  while (platform_.nowMicros() < speakerFree_us_) {
    waitUntilMicros(speakerFree_us_);
    runPendingHandlers();
  }
  waitForRecordedKeysHere();
}

// The live run's clock told when its wait ended, and that clock ran at its own pace (a handler
// that drew slowly, or quickly, moved it differently than a replay's clock moves): a replay
// leaves a wait only once the keys recorded in it are pressed, and their handlers have run.
void Console::waitForRecordedKeysHere() {
  while (feed_.recordedInWaitAfter(operationCount_)) {
    if (!pressRecordedKeys(KeyMoment::Wait)) return;
    runPendingHandlers();
  }
}

double Console::nowTicks() {
  return static_cast<double>(platform_.nowMicros()) / kMicrosPerTick;
}

void Console::endIfRunOnTooLong(std::int64_t now_us) {
  if (feed_.scripted() && feed_.ranOut() && feed_.quietLongerThan(now_us, kScriptRunOnSpanTicks)) {
    scriptRanOut("running on by itself");
  }
}

void Console::waitUntilMicros(std::int64_t end_us) {
  endIfRunOnTooLong(platform_.nowMicros());
  pressDueScriptKey(end_us, false);
  for (;;) {
    const std::int64_t now = platform_.nowMicros();
    if (now >= end_us) return;
    if (holdDepth_ == 0 && pressesPending_) {
      for (std::size_t n = 0; n < events_.size(); ++n) {
        const EventSlot& slot = events_[n];
        if (slot.pending && eventStates_[n] == KeyEventState::Enabled && !slot.running) return;
      }
    }
    present();
    platform_.waitUntil(platform_.isHeadless() ? end_us : std::min(end_us, now + kIdleSliceMicros));
    pumpInput(true);
  }
}

void Console::waitOnByItself(std::int64_t now_us, std::int64_t end_us) {
  endIfRunOnTooLong(now_us);
  headless_->waitUntil(end_us);
}

// --- keys from the feed --------------------------------------------------------------------

void Console::pressDueScriptKey(std::int64_t until_us, bool waitingForKey) {
  if (feed_.nextIsRecorded()) {
    pressRecordedKeys(KeyMoment::Wait);
    return;
  }
  const std::optional<std::int64_t> due = feed_.scriptKeyDue(eventStates_, waitingForKey);
  if (!due) return;
  if (*due > platform_.nowMicros()) {
    if (*due > until_us) return;
    present();
    platform_.waitUntil(*due);
  }
  writeDump();
  pressBatch(feed_.takeScriptKey(platform_.nowMicros()), false);
}

// Recorded keys are pressed where the recorded run took them (see key_feed.h), at their point
// and in the same kind of place.
bool Console::pressRecordedKeys(KeyMoment moment) {
  bool pressed = false;
  for (;;) {
    const RecordedTurn turn = feed_.recordedTurn(operationCount_, moment, pressed);
    if (turn == RecordedTurn::NotNow) break;
    holdUntilTick(feed_.nextNotBeforeTick());
    const KeyBatch batch = feed_.takeRecordedBatch(platform_.nowMicros());
    for (std::size_t n = 0; n < batch.keys.size(); ++n) writeDump();
    pressBatch(batch, moment == KeyMoment::Step);
    pressed = true;
    if (turn == RecordedTurn::Early) break;
  }
  return pressed;
}

void Console::resumeRecording(std::vector<ScriptedKey> keys, std::int64_t until,
                              std::function<void()> onEnd) {
  feed_.resume(std::move(keys), operationCount_, until, std::move(onEnd));
  updateStepLooks();
  endResumeIfDone(false);
}

void Console::endResumeIfDone(bool atKeyWait) {
  if (!feed_.resumeDone(operationCount_, atKeyWait)) return;
  const std::function<void()> onEnd = feed_.endResume();
  updateStepLooks();
  onEnd();
}

void Console::holdUntilTick(double tick) {
  const std::int64_t due = ticksToMicros(tick);
  while (platform_.nowMicros() < due) {
    present();
    platform_.waitUntil(due);
    if (!platform_.isHeadless()) pumpInput(true);  // the close button still works
  }
}

void Console::scriptRanOut(std::string_view where) {
  finish();
  // A cursor above the first row reports the first row's text.
  std::string rowText = textDumpRow(screen_, std::max(cursor_.row, 1));
  while (!rowText.empty() && rowText.back() == ' ') rowText.pop_back();
  throw ProgramExit{3, "scripted keys ran out while " + std::string(where) + " at row " +
                           std::to_string(cursor_.row) + ", column " +
                           std::to_string(cursor_.column) + ": \"" + rowText + "\""};
}

// --- output --------------------------------------------------------------------------------

void Console::setErrorHandler(std::function<void(int)> handler) {
  errorHandler_ = std::move(handler);
}

void Console::report(int error) {
  if (errorHandler_) errorHandler_(error);
}

bool Console::cursorShown() const {
  return waitingForInput_ && (lineInput_ || (cursor_.visible && screen_.mode == ScreenMode::Text));
}

bool Console::cursorMarkNow() {
  return cursorShown() && (!cursorBlinks(screen_) || cursorBlinkOn(platform_.nowMicros()));
}

void Console::renderScreen(platform::Frame& frame, bool cursorMark) const {
  renderFrame(screen_, frame);
  if (cursorMark) drawCursorMark(screen_, cursor_, frame);
}

void Console::present() {
  if (platform_.isHeadless()) return;
  const bool mark = cursorMarkNow();
  if (!dirty_ && mark == presentedMark_) return;
  // A blink changes only the cursor: the screen is drawn again only when it changed.
  const bool blink = !dirty_;
  platform::PixelRect changed = markArea_;
  if (blink) {
    restoreUnderMark();
  } else {
    renderFrame(screen_, shown_);
  }
  markArea_ = {};
  if (mark) {
    markArea_ = cursorMarkArea(screen_, cursor_, shown_);
    saveUnderMark();
    drawCursorMark(screen_, cursor_, shown_);
  }
  if (blink) {
    platform_.presentChange(shown_, boundingArea(changed, markArea_));
  } else {
    platform_.present(shown_);
  }
  dirty_ = false;
  presentedMark_ = mark;
}

void Console::saveUnderMark() {
  underMark_.clear();
  for (int y = markArea_.y; y < markArea_.y + markArea_.h; ++y) {
    const auto row = shown_.pixels.begin() + y * shown_.width + markArea_.x;
    underMark_.insert(underMark_.end(), row, row + markArea_.w);
  }
}

void Console::restoreUnderMark() {
  auto saved = underMark_.begin();
  for (int y = markArea_.y; y < markArea_.y + markArea_.h; ++y, saved += markArea_.w) {
    std::copy(saved, saved + markArea_.w, shown_.pixels.begin() + y * shown_.width + markArea_.x);
  }
}

void Console::writeDump() {
  if (!outputs_.dumps() || resuming()) return;
  platform::Frame frame;
  renderScreen(frame, cursorShown());  // a dump shows a blinking cursor in its visible phase
  outputs_.writeDump(frame, screen_);
}

void Console::finish() {
  if (finished_) return;
  finished_ = true;
  writeDump();
  outputs_.flushSoundLog();
}

}  // namespace zod::console
