#include "battle/core/key_groups.h"

namespace zod::battle {
namespace {

void setAll(console::Console& con, console::KeyEventState state) {
  for (int event = 1; event <= console::kKeyEventCount; ++event) {
    if (event != console::kEventF10) con.setKeyEvent(event, state);
  }
  con.setKeyEvent(console::kEventF10, console::KeyEventState::Enabled);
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
