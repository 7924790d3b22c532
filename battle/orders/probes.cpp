#include "battle/orders/probes.h"

#include "battle/combat/combat_values.h"
#include "battle/core/numeric_functions.h"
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

Point offsetPoint(Single x, Single y) {
  return {record::roundTo16(x), record::roundTo16(y)};
}

// The angles are the set-up program's single-precision values, kept exactly in the record.
Single headingAngleOf(const record::BattleRecord& rec, int heading) {
  return Single::fromFloat(rec.headingAngle[headingIndex(heading)]);
}

}  // namespace

std::size_t headingIndex(int heading) {
  return heading >= 1 && heading <= 6 ? static_cast<std::size_t>(heading) : 1;
}

Probes probePoints(const Battle& battle, int ship, int heading) {
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = shipOf(battle.rec, ship);
  const Single a = headingAngleOf(rec, heading);
  const numeric::SineCosine sc = numeric::sinCos(a);
  const Single c = sc.cos;
  const Single n = sc.sin;
  const Single sx = Single::fromInt(s.posX - rec.viewX);
  const Single sy = Single::fromInt(s.posY - rec.viewY);
  const Single reach = Single::fromInt(reachOf(battle, ship));
  const Single two = Single::fromInt(2);
  // The bow of a ship heading down the screen is drawn lower than its geometry says.
  const Single drop = Single::fromInt(heading == 5 || heading == 6 ? 4 : 0);
  return {offsetPoint(sx + two * c, sy - two * n),
          offsetPoint(sx + reach * c, sy - reach * n + drop)};
}

Point sternLeadPoint(const Battle& battle, int ship, int heading, Point from) {
  const Single a = headingAngleOf(battle.rec, heading);
  const Single reach = Single::fromInt(reachOf(battle, ship));
  const numeric::SineCosine sc = numeric::sinCos(a);
  return offsetPoint(Single::fromInt(from.x) + reach * sc.cos,
                     Single::fromInt(from.y) - reach * sc.sin);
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
