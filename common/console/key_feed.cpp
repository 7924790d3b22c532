/*
 * Holds timed and recorded keys in one list, script_, and walks it with one cursor, pos_. Taking
 * keys moves the cursor, stamps lastPress_us_ and has notePosition refresh the cached
 * nextRecorded_ that the inline queries read. The take calls read script_[pos_] unchecked, so a
 * caller first learns from recordedTurn or scriptKeyDue that a key is there. resume splices keys
 * in at the cursor, and endResume puts the replay flag back.
 */
#include "common/console/key_feed.h"

#include <algorithm>
#include <utility>

#include "common/console/keys.h"

namespace zod::console {

KeyFeed::KeyFeed(std::vector<ScriptedKey> script, bool scripted, std::int64_t now_us)
    : script_(std::move(script)), scripted_(scripted), lastPress_us_(now_us) {
  for (const ScriptedKey& key : script_) replay_ = replay_ || key.point >= 0;
  notePosition();
}

// --- recorded keys -------------------------------------------------------------------------

KeyBatch KeyFeed::takeRecordedBatch(std::int64_t now_us) {
  KeyBatch batch;
  do {
    const ScriptedKey& key = script_[pos_++];
    batch.closesWindow = batch.closesWindow || key.closesWindow;
    // A close entry carries no key text, so pushing it would hand the program an empty key.
    if (!key.closesWindow) batch.keys.push_back(key.key);
    // A look ends at the next look's first key, or where a resumed recording gives way to the
    // run's own plain keys.
  } while (pos_ < script_.size() && script_[pos_].point >= 0 && !script_[pos_].batchStart);
  notePosition();
  lastPress_us_ = now_us;
  return batch;
}

// --- scripted keys -------------------------------------------------------------------------

// A key bound to an event waits on until its event is enabled or the program asks for a key.
bool KeyFeed::eventKeyWaits(const ScriptedKey& key, const KeyEventStates& events) const {
  const int event = keyEventOf(key.key);
  return event != 0 && events[static_cast<std::size_t>(event)] != KeyEventState::Enabled;
}

std::optional<std::int64_t> KeyFeed::plainKeyDue(const KeyEventStates& events,
                                                 bool waitingForKey) const {
  const ScriptedKey& next = script_[pos_];
  if (!waitingForKey && eventKeyWaits(next, events)) return std::nullopt;
  // Both limits must have passed. With wait:5 after a press at tick 10, at:12 leaves the key due
  // at tick 15, while at:20 holds it until tick 20.
  return std::max(lastPress_us_ + ticksToMicros(next.waitTicksBefore),
                  ticksToMicros(next.notBeforeTick));
}

KeyBatch KeyFeed::takeScriptKey(std::int64_t now_us) {
  const ScriptedKey& next = script_[pos_++];
  lastPress_us_ = now_us;
  notePosition();
  if (next.closesWindow) return KeyBatch{{}, true};
  return KeyBatch{{next.key}, false};
}

bool KeyFeed::pollingCanRunOut(const KeyEventStates& events) const {
  // ranOut() comes first because script_[pos_] does not exist past the end.
  return scripted_ && !nextIsRecorded() && (ranOut() || eventKeyWaits(script_[pos_], events));
}

// --- a resumed recording -------------------------------------------------------------------

void KeyFeed::resume(std::vector<ScriptedKey> keys, std::int64_t point, std::int64_t until,
                     std::function<void()> onEnd) {
  // Points become absolute: a key taken at point 3, resumed at point 100, is pressed at 103.
  for (ScriptedKey& key : keys) key.point += point;
  const auto at = script_.begin() + static_cast<std::ptrdiff_t>(pos_);
  script_.insert(at, keys.begin(), keys.end());
  resumeLastKey_ = pos_ + keys.size();
  resumeUntil_ = point + until;
  replayBeforeResume_ = replay_;
  replay_ = true;
  resumeEnd_ = std::move(onEnd);
  notePosition();
}

std::function<void()> KeyFeed::endResume() {
  replay_ = replayBeforeResume_;
  std::function<void()> onEnd = std::move(resumeEnd_);
  // A moved-from std::function may still hold its target, and resuming() tests it, so it is
  // cleared explicitly.
  resumeEnd_ = nullptr;
  return onEnd;
}

}  // namespace zod::console
