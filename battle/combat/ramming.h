#pragma once
// A ram: the target loses strength, marines and rowers, the rammer is shaken, the target may sink
// at once, and if it stays afloat the two may grapple.

#include "battle/core/battle.h"

namespace zod::battle {

// Called when the moving ship `rammer` struck the enemy `target`. The caller then stops the
// rammer (speed 0) whatever the outcome.
void resolveRam(Battle& battle, int rammer, int target);

}  // namespace zod::battle
