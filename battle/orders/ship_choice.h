#pragma once
// The ship-number check shared by the orders and the map-centre command: may the ship the player
// typed take an order?

#include <cstdint>

#include "battle/core/battle.h"

namespace zod::battle {

// Leaves ship unchanged when it may take an order; otherwise prints why on the message row
// (nothing for 0), pauses and sets ship to 0. A grappled or too weak ship is also remembered in
// refusedShip. Runs with key events disabled, empties the keyboard and enables them at the end.
void checkShipChoice(Battle& battle, std::int16_t& ship);

}  // namespace zod::battle
