#include "battle/combat/ship_contact.h"

#include <array>
#include <cstdlib>

#include "battle/captain/geometry.h"
#include "battle/combat/combat_values.h"
#include "battle/core/numeric_functions.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using record::Attribute;

// d1 + d2: the distances from the lead point to the ship's centre and to its bow. The point lies
// in the ship's ellipse when this is at most the ship's size.
numeric::Single focalDistanceSum(const record::ShipState& s, Point lead) {
  return distanceBetween(lead.x, lead.y, s.posX, s.posY) +
         distanceBetween(lead.x, lead.y, s.bowX, s.bowY);
}

// What the mover itself must meet to rake anyone.
bool mayRakeAtAll(const record::ShipState& mover) {
  return mover.speed >= record::kSpeedModerate && mover.rakedBy == 0;
}

bool mayRake(const record::ShipState& mover, int moverNumber, const record::ShipState& other,
             int otherNumber) {
  return record::sideOfShip(moverNumber) != record::sideOfShip(otherNumber) && other.rakedBy == 0 &&
         mover.heading % 3 == other.heading % 3;
}

// The slots a contact test looks at: the Athenian ones and Sparta's up to its fleet size.
int lastSlotLookedAt(const record::BattleRecord& rec) {
  return minOf(record::kSlotsPerSide + rec.fleetSize[record::kSparta], record::kLastShip);
}

}  // namespace

ShipList shipsWithinReach(const record::BattleRecord& rec, int ship, Point from, int margin) {
  ShipList within;
  const int athensSize = rec.sideAttribute[record::kAthens][Attribute::ShipSize];
  const int spartaSize = rec.sideAttribute[record::kSparta][Attribute::ShipSize];
  const int last = lastSlotLookedAt(rec);
  for (int j = record::kFirstShip; j <= last; ++j) {
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
    if (other.strength < 1 || j == ship) continue;
    const int reach = (j > record::kSlotsPerSide ? spartaSize : athensSize) + margin;
    if (std::abs(other.posX - from.x) > reach || std::abs(other.posY - from.y) > reach) continue;
    within.add(j);
  }
  return within;
}

void checkShipContact(Battle& battle, int ship, Point lead) {
  ShipList all;
  const int last = lastSlotLookedAt(battle.rec);
  for (int j = record::kFirstShip; j <= last; ++j) all.add(j);
  checkShipContact(battle, ship, lead, all);
}

void checkShipContact(Battle& battle, int ship, Point lead, const ShipList& candidates) {
  record::BattleRecord& rec = battle.rec;
  battle.move.contactShip = 0;
  if (!record::isShipNumber(ship)) return;
  const record::ShipState& mover = shipOf(rec, ship);

  ShipList near;
  ShipList rakeCandidates;
  const bool moverMayRake = mayRakeAtAll(mover);
  const int athensSize = rec.sideAttribute[record::kAthens][Attribute::ShipSize];
  const int spartaSize = rec.sideAttribute[record::kSparta][Attribute::ShipSize];
  for (const int j : candidates) {
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
    if (other.strength < 1 || j == ship) continue;
    const int size = j > record::kSlotsPerSide ? spartaSize : athensSize;
    if (std::abs(other.posX - lead.x) > size || std::abs(other.posY - lead.y) > size) continue;
    near.add(j);
    if (moverMayRake && mayRake(mover, ship, other, j)) rakeCandidates.add(j);
  }
  if (near.count == 0) return;

  // The smallest ratio wins; on equal ratios the ship met later (the higher number).
  numeric::Single bestContactRatio = numeric::Single::fromInt(2);
  for (const int k : near) {
    const numeric::Single size = numeric::Single::fromInt(sideValueOf(rec, k, Attribute::ShipSize));
    const numeric::Single sum = focalDistanceSum(shipOf(rec, k), lead);
    const numeric::Single contactRatio = sum / size;
    if (contactRatio > bestContactRatio) continue;
    bestContactRatio = contactRatio;
    if (sum <= size) battle.move.contactShip = static_cast<std::int16_t>(k);
  }

  // The ship about to be rammed is not raked; at most one rake per unit step.
  for (const int j : rakeCandidates) {
    if (j == battle.move.contactShip) continue;
    const int size = sideValueOf(rec, j, Attribute::ShipSize);
    if (focalDistanceSum(shipOf(rec, j), lead) > numeric::Single::fromInt(size + 2)) continue;
    rakeOars(battle, ship, j);
    return;
  }
}

void rakeOars(Battle& battle, int raker, int raked) {
  record::ShipState& c = shipOf(battle.rec, raker);
  record::ShipState& j = shipOf(battle.rec, raked);
  j.speed = record::kSpeedRest;
  using namespace numeric::literals;
  const numeric::Single r1 = battle.random.drawSingle();
  const numeric::Single r2 = battle.random.drawSingle();
  numeric::Single keptShare = (r1 + r2) * numeric::Single::fromInt(std::abs(c.speed)) * 0.25_sg;
  if (keptShare > 0.5_sg) keptShare = 0.5_sg;
  // The raked ship keeps this share of its rowers.
  j.rowers = numeric::roundTo16(numeric::Single::fromInt(j.rowers) * keptShare);
  j.rakedBy = static_cast<std::int16_t>(raker);
  j.commandPoints = 0;
  c.commandPoints = 0;
  c.speed = static_cast<std::int16_t>(c.speed - 1);
  printMessage(battle.con, kRamRow, {raker, "oarraked", raked});
  oarRakeRumble(battle);
}

}  // namespace zod::battle
