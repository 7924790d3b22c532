#include "battle/orders/probes.h"

#include "battle/combat/combat_values.h"
#include "battle/core/numeric_functions.h"
#include "battle/orders/heading_steps.h"

namespace zod::battle {
namespace {

// The colours of the ship sprites on the tactical map.
bool isShipColour(int colour) {
  return colour == 1 || colour == 2;
}

}  // namespace

Probes probePoints(Battle& battle, int ship, int heading) {
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = shipOf(rec, ship);
  return probePoints(headingOffsetsOf(battle, ship, heading), s.posX - rec.viewX,
                     s.posY - rec.viewY);
}

bool turnIsClear(Battle& battle, int ship, int heading) {
  const record::ShipState& s = shipOf(battle.rec, ship);
  // Only what is on the screen can be read, so a ship outside the window always turns.
  if (!isOnScreen(battle.rec, s.posX, s.posY)) return true;
  const Probes probes = probePoints(battle, ship, heading);
  const int atStep = battle.con.pixel(probes.step.x, probes.step.y);
  const int atBow = battle.con.pixel(probes.bow.x, probes.bow.y);
  return !isShipColour(atStep) && !isShipColour(atBow);
}

}  // namespace zod::battle
