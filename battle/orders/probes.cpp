#include "battle/orders/probes.h"

#include <cmath>

#include "battle/core/numeric_functions.h"
#include "common/record/numeric.h"

namespace zod::battle {
namespace {

// The colours of the ship sprites on the tactical map.
bool isShipColour(int colour) {
  return colour == 1 || colour == 2;
}

const record::ShipState& shipOf(const Battle& battle, int ship) {
  return battle.rec.ships[record::isShipNumber(ship) ? static_cast<std::size_t>(ship) : 0];
}

int reachOf(const Battle& battle, int ship) {
  const auto side = static_cast<std::size_t>(record::sideOfShip(ship));
  return battle.rec.sideAttribute[side][record::Attribute::ShipSize] - 6;
}

Point offsetPoint(float x, float y) {
  return {record::roundTo16(x), record::roundTo16(y)};
}

}  // namespace

std::size_t headingIndex(int heading) {
  return heading >= 1 && heading <= 6 ? static_cast<std::size_t>(heading) : 1;
}

Probes probePoints(const Battle& battle, int ship, int heading) {
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = shipOf(battle, ship);
  const float a = rec.headingAngle[headingIndex(heading)];
  const float c = std::cos(a);
  const float n = std::sin(a);
  const auto sx = static_cast<float>(s.posX - rec.viewX);
  const auto sy = static_cast<float>(s.posY - rec.viewY);
  const auto reach = static_cast<float>(reachOf(battle, ship));
  // The bow of a ship heading down the screen is drawn lower than its geometry says.
  const float drop = heading == 5 || heading == 6 ? 4.0f : 0.0f;
  return {offsetPoint(sx + 2.0f * c, sy - 2.0f * n),
          offsetPoint(sx + reach * c, sy - reach * n + drop)};
}

Point sternLeadPoint(const Battle& battle, int ship, int heading, Point from) {
  const float a = battle.rec.headingAngle[headingIndex(heading)];
  const auto reach = static_cast<float>(reachOf(battle, ship));
  return offsetPoint(static_cast<float>(from.x) + reach * std::cos(a),
                     static_cast<float>(from.y) - reach * std::sin(a));
}

bool turnIsClear(Battle& battle, int ship, int heading) {
  const record::ShipState& s = shipOf(battle, ship);
  // Only what is on the screen can be read, so a ship outside the window always turns.
  if (isOffScreen(battle.rec, s.posX, s.posY) != 0) return true;
  const Probes probes = probePoints(battle, ship, heading);
  const int atStep = battle.con.pixel(probes.step.x, probes.step.y);
  const int atBow = battle.con.pixel(probes.bow.x, probes.bow.y);
  return !isShipColour(atStep) && !isShipColour(atBow);
}

}  // namespace zod::battle
