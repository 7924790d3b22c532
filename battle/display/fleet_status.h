#pragma once
// The fleet status display (F9) and, once the battle is over, the final report.

#include "battle/core/battle.h"

namespace zod::battle {

// Shows every ship's state; returns to the tactical map, or after the final report ends the
// battle (results file, then the results program).
void showFleetStatus(Battle& battle);

}  // namespace zod::battle
