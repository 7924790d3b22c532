#pragma once
// The contact test after every unit step: the ship the moving ship's lead point struck, and
// oar-raking on the way.

#include "battle/core/battle.h"

namespace zod::battle {

// For moving ship `ship` with lead point `lead` (map units): sets battle.move.contactShip to the
// ship struck (0 none) and rakes at most one enemy's oars.
void checkShipContact(Battle& battle, int ship, Point lead);

}  // namespace zod::battle
