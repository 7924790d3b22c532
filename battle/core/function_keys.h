#pragma once
// The battle's key table and error handler.

#include "battle/core/battle.h"

namespace zod::battle {

// Installs the handlers of the fourteen key events and the error handler.
void installKeyHandlers(Battle& battle);

// F10: the second press within one turn ends the program at once, with no results file.
void abortKey(Battle& battle);

// An error of a console operation: "Error N detected at P" on row 24, then one key.
void reportError(Battle& battle, int error);

}  // namespace zod::battle
