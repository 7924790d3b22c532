#include "battle/orders/probes.h"

#include "battle/combat/combat_values.h"
#include "battle/core/numeric_functions.h"
#include "battle/orders/heading_steps.h"
#include "common/record/numeric.h"

namespace zod::battle {
namespace {

using numeric::Single;

// The colours of the ship sprites on the tactical map.
bool isShipColour(int colour) {
  return colour == 1 || colour == 2;
}

int reachOf(const Battle& battle, int ship) {
  const auto side = static_cast<std::size_t>(record::sideOfShip(ship));
  return battle.rec.sideAttribute[side][record::Attribute::ShipSize] - 6;
}

const HeadingStep& stepOf(Battle& battle, int ship, int heading) {
  return battle.headingSteps.of(battle.rec, record::sideOfShip(ship), heading,
                                reachOf(battle, ship));
}

Point offsetPoint(Single x, Single y) {
  return {record::roundTo16(x), record::roundTo16(y)};
}

}  // namespace

Probes probePoints(Battle& battle, int ship, int heading) {
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = shipOf(battle.rec, ship);
  const HeadingStep& step = stepOf(battle, ship, heading);
  const Single sx = Single::fromInt(s.posX - rec.viewX);
  const Single sy = Single::fromInt(s.posY - rec.viewY);
  Single bowY = sy - step.reachSin;
  // The bow of a ship heading down the screen is drawn lower than its geometry says (adding
  // nothing for the other headings leaves the value as it is).
  if (heading == 5 || heading == 6) bowY += Single::fromInt(4);
  return {offsetPoint(sx + step.twoCos, sy - step.twoSin), offsetPoint(sx + step.reachCos, bowY)};
}

Point sternLeadPoint(Battle& battle, int ship, int heading, Point from) {
  const HeadingStep& step = stepOf(battle, ship, heading);
  return offsetPoint(Single::fromInt(from.x) + step.reachCos,
                     Single::fromInt(from.y) - step.reachSin);
}

bool turnIsClear(Battle& battle, int ship, int heading) {
  const record::ShipState& s = shipOf(battle.rec, ship);
  // Only what is on the screen can be read, so a ship outside the window always turns.
  if (isOffScreen(battle.rec, s.posX, s.posY) != 0) return true;
  const Probes probes = probePoints(battle, ship, heading);
  const int atStep = battle.con.pixel(probes.step.x, probes.step.y);
  const int atBow = battle.con.pixel(probes.bow.x, probes.bow.y);
  return !isShipColour(atStep) && !isShipColour(atBow);
}

}  // namespace zod::battle
