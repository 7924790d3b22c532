#pragma once
// The tactical map: a 320-pixel window onto the sea map at full scale, with coastline, land and
// every ship afloat as a sprite by side and heading.

#include "battle/core/battle.h"

namespace zod::battle {

// Draws the ship's sprite if it is not on the screen, erases it if it is (exclusive-or); a ship
// whose sprite does not fit the window is neither drawn nor erased.
void toggleShipSprite(Battle& battle, int ship);
// Clears the graphics screen and draws coastline, land and every ship afloat.
void redrawTacticalMap(Battle& battle);
// The re-centring dialog (F3).
void centreMapOnShip(Battle& battle);
// Shows the ship-number overlay for one pause and removes it (F2, every movement step).
void flashShipNumbers(Battle& battle);
// Start-up: captures the digit images 1..9 and clears the screen.
void captureDigitImages(Battle& battle);

}  // namespace zod::battle
