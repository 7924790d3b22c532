#pragma once
// The keys a run is given from outside its keyboard, and the file of the keys it took. A key
// script presses timed keys (headless play, tests); a recording's keys are pressed again at the
// console points where they were taken; a resumed recording plays in front of both. The feed
// says which keys come at a point or a moment; the console decides when to wait and presses them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/key_recording.h"
#include "common/console/key_script.h"
#include "common/console/program_console.h"
#include "common/console/ticks.h"

namespace zod::console {

// Where the run is when it looks for recorded keys: in the step that begins an operation, in a
// wait after it, or in a wait for a key, which presses the next keys even when they are not due.
enum class KeyMoment : std::uint8_t { Step, Wait, KeyWait };

// Whether the next recorded keys are pressed here: not now, because they are due, or early,
// because a wait for a key found none due and the run has left the recorded path.
enum class RecordedTurn : std::uint8_t { NotNow, Due, Early };

// Keys pressed together: those of one look at the keyboard, or one scripted key.
struct KeyBatch {
  std::vector<std::string> keys;
  bool closesWindow = false;  // after its keys, the run ends as when the window is closed
};

class KeyFeed {
 public:
  // scripted: the run's keys come from the script (it was asked for, or there is no keyboard),
  // so that running out of them ends the run. now_us: when the run began.
  KeyFeed(std::vector<ScriptedKey> script, bool scripted, std::int64_t now_us);

  // --- the recording of the keys taken
  // False when the file cannot be written; the run then records nothing.
  bool openRecording(const std::string& path, const RecordingHeader& header,
                     std::string_view note) {
    return recording_.open(path, header, note);
  }
  bool recordingOpen() const { return recording_.isOpen(); }
  // A resumed recording's keys are its own file's: the run's recording replays with that file.
  bool records() const { return recording_.isOpen() && !resuming(); }
  void record(std::int64_t point, bool inStep, double tick, const std::vector<std::string>& keys,
              bool closed) {
    recording_.write(point, inStep, tick, keys, closed);
  }

  bool scripted() const { return scripted_; }
  // Recorded keys are played: the keyboard is not listened to.
  bool replaying() const { return replay_; }
  bool ranOut() const { return pos_ >= script_.size(); }
  // The script has not pressed a key for longer than so many ticks.
  bool quietLongerThan(std::int64_t now_us, double ticks) const {
    return now_us - lastPress_us_ > ticksToMicros(ticks);
  }

  // --- recorded keys
  //
  // Why points and not the clock: in the window the clock is real, and the program reaches a given
  // step at a different time on every run (drawing takes time, a sleep wakes late); headless it is
  // virtual and jumps. What the program does depends only on where in its run each key reaches it.
  // Keys reach it in two kinds of place only: in the step that begins an operation, and in a wait
  // (for a key, a tone, a delay), where nothing but the keyboard and the handlers changes. So a key
  // recorded as taken "in the step of point N" is pressed in that same step; one taken "in a wait
  // after point N" is pressed at the first wait after point N, before any later point: between two
  // points the program looks at its keys only in waits, so any of them is the same moment to it.
  // Points count finished handlers as well as steps, so that "after the handler returned" and "in
  // the handler's last wait" are told apart. Keys taken together stay together (two presses of one
  // event key in one look run its handler once, as they did). Every wait of the console looks, a
  // free speaker included, so a replay has a wait wherever the recorded run had one.
  // at:T is kept too: the replay does not press before tick T, which paces a replay in the window
  // like the game it shows (and moves a headless clock along), but never changes where a key goes.
  bool nextIsRecorded() const { return nextRecorded_; }
  // pressedHere: keys were pressed already in this look. Asked at every wait: kept inline.
  RecordedTurn recordedTurn(std::int64_t point, KeyMoment moment, bool pressedHere) const {
    if (!nextIsRecorded()) return RecordedTurn::NotNow;
    const ScriptedKey& first = script_[pos_];
    const bool due = first.point < point ||
                     (first.point == point && (first.inStep || moment != KeyMoment::Step));
    if (due) return RecordedTurn::Due;
    // Waiting for a key with none due, the run has left the recorded path: go on with the next.
    return moment == KeyMoment::KeyWait && !pressedHere ? RecordedTurn::Early
                                                        : RecordedTurn::NotNow;
  }
  // The tick before which the next recorded keys are not pressed.
  double nextNotBeforeTick() const { return script_[pos_].notBeforeTick; }
  KeyBatch takeRecordedBatch(std::int64_t now_us);
  // The next recorded keys were taken in a wait after this point.
  bool recordedInWaitAfter(std::int64_t point) const {
    return nextIsRecorded() && !script_[pos_].inStep && script_[pos_].point == point;
  }

  // --- scripted keys
  // When the next scripted key is due, or nothing when none may be pressed now: the run's keys
  // are not scripted, they ran out, the next is a recorded one, or it belongs to an event that
  // is not enabled while the program does not wait for a key.
  // Asked at every wait: the common answer, none, is found inline.
  std::optional<std::int64_t> scriptKeyDue(const KeyEventStates& events, bool waitingForKey) const {
    if (!scripted_ || ranOut() || nextIsRecorded()) return std::nullopt;
    return plainKeyDue(events, waitingForKey);
  }
  KeyBatch takeScriptKey(std::int64_t now_us);
  // A loop that only polls for keys and waits for time would never press the next key: there is
  // none, or its event is not enabled.
  bool pollingCanRunOut(const KeyEventStates& events) const;

  // --- a resumed recording
  // Plays these recorded keys, their points counted from `point`, in front of the rest; the
  // resumed run is done once the last of them is pressed and the run has come to point
  // point + until, or waits for a key.
  void resume(std::vector<ScriptedKey> keys, std::int64_t point, std::int64_t until,
              std::function<void()> onEnd);
  bool resuming() const { return static_cast<bool>(resumeEnd_); }
  bool resumeDone(std::int64_t point, bool atKeyWait) const {
    return resumeEnd_ && pos_ >= resumeLastKey_ && (point >= resumeUntil_ || atKeyWait);
  }
  // Ends the resumed run, the keyboard listened to again unless the run's own script is a
  // replay; what is to run at its end.
  std::function<void()> endResume();

 private:
  std::optional<std::int64_t> plainKeyDue(const KeyEventStates& events, bool waitingForKey) const;
  bool eventKeyWaits(const ScriptedKey& key, const KeyEventStates& events) const;
  // Works out nextRecorded_ again, wherever the position or the script changes.
  void notePosition() { nextRecorded_ = pos_ < script_.size() && script_[pos_].point >= 0; }

  std::vector<ScriptedKey> script_;
  std::size_t pos_ = 0;
  bool nextRecorded_ = false;  // the key at pos_ is a recorded one: asked at every tone and wait
  bool scripted_ = false;
  bool replay_ = false;
  // When the last key was pressed (or the run began): a scripted key's wait counts from here.
  std::int64_t lastPress_us_ = 0;
  KeyRecording recording_;
  std::function<void()> resumeEnd_;
  std::size_t resumeLastKey_ = 0;  // the script position after the resumed keys
  std::int64_t resumeUntil_ = 0;
  bool replayBeforeResume_ = false;
};

}  // namespace zod::console
