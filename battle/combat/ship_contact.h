#pragma once
// The contact test after every unit step: the ship the moving ship's lead point struck, and
// oar-raking on the way.

#include "battle/core/battle.h"

namespace zod::battle {

// For moving ship `ship` with lead point `lead` (map units: the bow when going ahead, the stern
// when resting or backing): sets battle.move.contactShip to the ship struck (0 none) and rakes at
// most one enemy's oars. Changes no key-event state.
void checkShipContact(Battle& battle, int ship, Point lead);

// Ship `raker` sweeps along `raked`'s oars: the raked ship stops and keeps only a share of its
// rowers, both lose their command points, the raker drops one speed step and keeps moving.
// Draws r1, r2. Prints on row 23 and plays the rumble.
void rakeOars(Battle& battle, int raker, int raked);

}  // namespace zod::battle
