#include "battle/core/key_groups.h"

namespace zod::battle {
namespace {

// Every event but the abort key in one state, the abort key enabled.
constexpr console::KeyEventGroup groupOf(console::KeyEventState state) {
  console::KeyEventGroup states{};
  states.fill(state);
  states[console::kEventF10 - 1] = console::KeyEventState::Enabled;
  return states;
}

constexpr console::KeyEventGroup kSuspended = groupOf(console::KeyEventState::Suspended);
constexpr console::KeyEventGroup kDisabled = groupOf(console::KeyEventState::Disabled);
constexpr console::KeyEventGroup kEnabled = groupOf(console::KeyEventState::Enabled);

}  // namespace

// One console step for the whole group: a handler that ran between two of its events could
// leave the earlier ones in the state it found them.
void suspendKeyEvents(console::Console& con) {
  con.setKeyEventGroup(kSuspended);
}
void disableKeyEvents(console::Console& con) {
  con.setKeyEventGroup(kDisabled);
}
void enableKeyEvents(console::Console& con) {
  con.setKeyEventGroup(kEnabled);
}

}  // namespace zod::battle
