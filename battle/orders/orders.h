#pragma once
// The player's orders, given with the cursor keys while the ships move.

#include "battle/core/battle.h"

namespace zod::battle {

// Cursor left (+1, counter-clockwise) or right (-1): "Turn which ship?".
void giveTurnOrder(Battle& battle, int direction);
// Cursor up (+1) or down (-1): "Increase/Decrease speed, which ship?".
void giveSpeedOrder(Battle& battle, int change);

}  // namespace zod::battle
