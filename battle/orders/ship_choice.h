#pragma once
// The ship-number check of the player's orders and of the map-centre command.

#include <cstdint>

#include "battle/core/battle.h"

namespace zod::battle {

// Checks the ship number the player typed (normally battle.state.selectedShip, passed as
// `ship`). Leaves `ship` as it is when that ship may take an order; otherwise prints why on row
// 24 (nothing for 0), pauses and sets `ship` to 0. A grappled or too weak ship is also stored in
// battle.state.refusedShip. Runs with key events disabled, empties the keyboard buffer at the end
// and returns with key events enabled.
void checkShipChoice(Battle& battle, std::int16_t& ship);

}  // namespace zod::battle
