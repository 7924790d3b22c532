#pragma once
// The tactical map: a 320-pixel window onto the sea map at full scale, with coastline, land and
// every ship afloat as a sprite by side and heading.

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr int kSpriteBottom = 175;  // the text rows lie below

// Draws the ship's sprite if it is not on the screen, erases it if it is (exclusive-or); a ship
// whose sprite does not fit the window is neither drawn nor erased. Inline: every step of every
// ship asks twice, and most ships are outside the window.
inline void toggleShipSprite(Battle& battle, int ship) {
  if (!record::isShipNumber(ship)) return;
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  if (s.heading < 1 || s.heading > 6) return;
  const auto h = static_cast<std::size_t>(s.heading);
  const int sx = s.posX + rec.spriteOffsetX[h] - rec.viewX;
  const int sy = s.posY + rec.spriteOffsetY[h] - rec.viewY;
  // A ship that does not fit wholly is neither drawn nor erased.
  if (sx < 1 || sx > 319 - battle.shapes.spriteWidth[h] || sy < 1 ||
      sy > kSpriteBottom - battle.shapes.spriteHeight[h]) {
    return;
  }
  const auto side = static_cast<std::size_t>(record::sideOfShip(ship));
  battle.con.place(battle.shapes.image[side][h], sx, sy);
}
// Clears the graphics screen and draws coastline, land and every ship afloat.
void redrawTacticalMap(Battle& battle);
// The re-centring dialog (F3).
void centreMapOnShip(Battle& battle);
// Shows the ship-number overlay for one pause and removes it (F2, every movement step).
void flashShipNumbers(Battle& battle);
// Start-up: captures the digit images 1..9 and clears the screen.
void captureDigitImages(Battle& battle);

}  // namespace zod::battle
