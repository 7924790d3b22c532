#pragma once
// What a moving ship's lead point touched in a unit step: the shore test and the resolution of
// a contact with the shore or another ship.

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr std::int16_t kNoContact = 0;
inline constexpr std::int16_t kShipContact = 2;
inline constexpr std::int16_t kShoreContact = 3;

// The lead point of the moving ship battle.move.currentShip in map units: the bow probe, or
// the stern lead when the ship backs water (negative speed).
Point shoreLeadPoint(const Battle& battle);

// Sets battle.move.contactCode to kShoreContact when point (map units) lies on a segment of the
// coastline; leaves it unchanged otherwise. Segments are tried in order, the first hit ends it.
void testShoreContact(Battle& battle, Point point);

// Resolves battle.move.contactCode for battle.move.currentShip: the shore grounds it; an enemy
// ship is rammed; a ship of its own side stops it (and damages an Athenian).
void resolveContact(Battle& battle);

}  // namespace zod::battle
