#pragma once
// The movement phase: speedOfPlay movement steps in which every ship moves by unit steps.

#include "battle/core/battle.h"

namespace zod::battle {

void runMovementPhase(Battle& battle);

}  // namespace zod::battle
