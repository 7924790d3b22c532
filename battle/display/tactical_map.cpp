// Placeholder: the tactical map is being built.
#include "battle/display/tactical_map.h"

namespace zod::battle {

void toggleShipSprite(Battle&, int) {}
void redrawTacticalMap(Battle& battle) {
  battle.con.graphicsScreen();
  battle.con.graphicsColour(battle.rec.backgroundColour, battle.rec.paletteNumber);
  battle.con.clear();
}
void centreMapOnShip(Battle&) {}
void flashShipNumbers(Battle&) {}
void captureDigitImages(Battle&) {}

}  // namespace zod::battle
