#pragma once
// The strategic map: the whole sea map scaled to the screen with Athens' ships (F4, start-up).

#include "battle/core/battle.h"

namespace zod::battle {

// Draws the map, waits for one key and redraws the tactical map.
void showStrategicMap(Battle& battle);

}  // namespace zod::battle
