#pragma once
// The three group operations on the battle's key events. The abort key (F10) is never switched
// off by them.

#include "common/console/console.h"

namespace zod::battle {

// Presses are remembered and run their handlers at the next enable.
void suspendKeyEvents(console::Console& con);
// Presses are lost (a key then reaches a question as its answer).
void disableKeyEvents(console::Console& con);
// Every event live; a remembered press runs its handler now.
void enableKeyEvents(console::Console& con);

}  // namespace zod::battle
