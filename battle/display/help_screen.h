#pragma once
// The help screen of the function and cursor keys (F1).

#include "battle/core/battle.h"

namespace zod::battle {

void showHelp(Battle& battle);

}  // namespace zod::battle
