#include "battle/core/key_groups.h"

#include <array>

namespace zod::battle {
namespace {

// One console step for the whole group: a handler that ran between two of its events could
// leave the earlier ones in the state it found them.
void setAll(console::Console& con, console::KeyEventState state) {
  std::array<console::KeyEventChange, console::kKeyEventCount> changes{};
  for (int event = 1; event <= console::kKeyEventCount; ++event) {
    changes[static_cast<std::size_t>(event - 1)] = {
        event, event == console::kEventF10 ? console::KeyEventState::Enabled : state};
  }
  con.setKeyEvents(changes);
}

}  // namespace

void suspendKeyEvents(console::Console& con) {
  setAll(con, console::KeyEventState::Suspended);
}
void disableKeyEvents(console::Console& con) {
  setAll(con, console::KeyEventState::Disabled);
}
void enableKeyEvents(console::Console& con) {
  setAll(con, console::KeyEventState::Enabled);
}

}  // namespace zod::battle
