#include "battle/orders/movement.h"

#include <algorithm>
#include <cstdlib>

#include "battle/combat/ship_contact.h"
#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/contacts.h"
#include "battle/orders/probes.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using record::Attribute;

const std::array<std::int16_t, record::kAttributes>& attributesOf(const Battle& battle, int ship) {
  return battle.rec.sideAttribute[static_cast<std::size_t>(record::sideOfShip(ship))];
}

// Rowing and resting change endurance, which never rises above the side's full endurance; an
// exhausted ship cannot go faster than slow.
void tireOrRest(Battle& battle, record::ShipState& s, int ship) {
  const int change = battle.rec.fatigueRate[record::speedIndex(s.speed)];
  const int full = attributesOf(battle, ship)[Attribute::Endurance];
  s.endurance = numeric::saturate16(std::min(s.endurance + change, full));
  if (s.endurance < 3 && s.speed > record::kSpeedSlow) s.speed = record::kSpeedSlow;
}

// One draw: true when enough rowers pull this movement step. A full crew always rows.
bool rowersPull(Battle& battle, const record::ShipState& s, int ship) {
  const numeric::Single r = battle.random.drawSingle();
  const int full = attributesOf(battle, ship)[Attribute::Rowers];
  if (full <= 0) return true;  // a side without rowers is not held back by them
  const numeric::Single share =
      quotientOf(battle, numeric::Single::fromInt(s.rowers + 1), numeric::Single::fromInt(full));
  return !(r > share);
}

std::int16_t travelHeading(const record::ShipState& s) {
  if (s.speed > 0) return s.heading;
  const int back = s.heading - 3;
  return static_cast<std::int16_t>(back < 1 ? s.heading + 3 : back);
}

Point toMap(const record::BattleRecord& rec, Point screen) {
  return {numeric::saturate16(rec.viewX + screen.x), numeric::saturate16(rec.viewY + screen.y)};
}

// What one move of a ship can touch: a lead point lies at most reach + 8 from the position it
// leads (the probe distance, a unit step, the rounding and the lowered bow), and each unit step
// moves the position at most 3 in x and in y. Nothing else moves while a ship moves: a contact
// ends the move.
struct WithinReach {
  ShipList ships;
  CoastSegments coast;
};

// What every unit step of one move works from.
struct MoveReach {
  WithinReach within;
  HeadingOffsets& offsets;  // of the heading of travel
};

WithinReach withinReachOfMove(const Battle& battle, const record::ShipState& s, int ship,
                              int unitSteps) {
  const record::BattleRecord& rec = battle.rec;
  const int reach = attributesOf(battle, ship)[Attribute::ShipSize] - 6;
  const int margin = 3 * unitSteps + std::abs(reach) + 8;
  const Point from{s.posX, s.posY};
  return {shipsWithinReach(rec, ship, from, margin), coastWithinReach(rec, from, margin)};
}

// One unit step of battle.move.currentShip; returns true when it touched something.
bool unitStep(Battle& battle, record::ShipState& s, const MoveReach& reach) {
  const WithinReach& within = reach.within;
  record::BattleRecord& rec = battle.rec;
  MoveWork& move = battle.move;
  const int ship = move.currentShip;
  const Probes probes = probePoints(battle, ship, reach.offsets);
  move.stepProbe = probes.step;
  move.bowProbe = probes.bow;
  if (s.speed <= 0) move.sternLead = sternLeadPoint(reach.offsets, probes.step);
  const Point position = toMap(rec, move.stepProbe);
  const Point bow = toMap(rec, move.bowProbe);
  s.posX = position.x;
  s.posY = position.y;
  // The bow is taken from before the step; backing water it lies on the side travelled to.
  s.bowX = bow.x;
  s.bowY = bow.y;
  move.contactCode = kNoContact;
  checkShipContact(battle, ship, toMap(rec, s.speed > 0 ? move.bowProbe : move.sternLead),
                   within.ships);
  if (move.contactShip > 0) {
    move.contactCode = kShipContact;
  } else {
    testShoreContact(battle, shoreLeadPoint(battle), within.coast);
  }
  if (move.contactCode == kNoContact) return false;
  resolveContact(battle);
  return true;
}

void moveShip(Battle& battle, int ship) {
  record::BattleRecord& rec = battle.rec;
  record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  // Also skips empty slots and lost ships; a ship at exactly the threshold still moves.
  if (s.strength < rec.weakThreshold || s.grappled != 0) return;
  movementStepTone(battle);
  tireOrRest(battle, s, ship);
  if (s.speed == record::kSpeedRest) return;
  if (!rowersPull(battle, s, ship)) return;
  MoveWork& move = battle.move;
  move.moveHeading = travelHeading(s);
  // No drawing handler may run while the ship is off the map.
  suspendKeyEvents(battle.con);
  toggleShipSprite(battle, ship);
  const int unitSteps = 3 * std::abs(static_cast<int>(s.speed));
  const MoveReach reach{withinReachOfMove(battle, s, ship, unitSteps),
                        headingOffsetsOf(battle, ship, move.moveHeading)};
  for (int step = 0; step < unitSteps; ++step) {
    if (unitStep(battle, s, reach)) break;
  }
  toggleShipSprite(battle, ship);
  enableKeyEvents(battle.con);
}

}  // namespace

int movementWaitIterations(int speedOfPlay) {
  if (speedOfPlay >= 5) return 0;
  return numeric::roundToInt((4.5 - speedOfPlay) * 4000);
}

void runMovementPhase(Battle& battle) {
  record::BattleRecord& rec = battle.rec;
  printMessage(battle.con, kStatusRow, {"Movement phase...."});
  for (int step = 0; step < rec.speedOfPlay; ++step) {
    // The wait is the player's time to give orders: key events are live in it.
    if (rec.speedOfPlay < 5) battle.con.delay(movementWaitIterations(rec.speedOfPlay));
    flashShipNumbers(battle);
    moveShipsOneStep(battle);
    const int athens = std::clamp<int>(rec.fleetSize[record::kAthens], 0, record::kMaxFleetSize);
    for (int ship = 1; ship <= athens; ++ship) {
      rec.ships[static_cast<std::size_t>(ship)].commandPoints = rec.commandPointsPerStep;
    }
  }
}

void moveShipsOneStep(Battle& battle) {
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    battle.move.currentShip = static_cast<std::int16_t>(ship);
    moveShip(battle, ship);
  }
}

}  // namespace zod::battle
