#pragma once
// A ram: the target loses strength, marines and rowers, the rammer is shaken, the target may sink
// at once, and if it stays afloat the two may grapple.

#include "battle/core/battle.h"

namespace zod::battle {

// Called when the moving ship `rammer` struck the enemy `target`. The caller then stops the
// rammer (speed 0) whatever the outcome. Key events are suspended and left so: the caller
// enables them when its move is drawn. No effect when target is 0, is not afloat, or was raked
// by the rammer this turn.
//
// Draws, in order: r1 r2 r3 for the blow, r for the target's extra oar loss (made whatever the
// relative heading), r for the rammer's shaking, then r1 r2 for the rammer's own losses only on
// opposite headings, then tryGrapple's r when the target stays afloat.
void resolveRam(Battle& battle, int rammer, int target);

// After a ram that left the target afloat: with probability 0.3 the two ships grapple (a pair is
// listed and both are held); otherwise, or when the pair list is full, the rammer must back water
// next turn. Draws r.
void tryGrapple(Battle& battle, int rammer, int target);

}  // namespace zod::battle
