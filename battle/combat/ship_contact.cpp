#include "battle/combat/ship_contact.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "battle/captain/geometry.h"
#include "battle/combat/combat_values.h"
#include "battle/combat/focal_bound.h"
#include "battle/core/numeric_functions.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using record::Attribute;

// d1 + d2: the distances from the lead point to the ship's centre and to its bow. The point lies
// in the ship's ellipse when this is at most the ship's size.
FocalSum focalDistanceSum(const record::ShipState& s, Point lead) {
  return {distanceBetween(lead.x, lead.y, s.posX, s.posY),
          distanceBetween(lead.x, lead.y, s.bowX, s.bowY)};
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

// The slots first..last of one side whose position lies within the side's ship size of the box
// low..high, in x and in y, as bits (bit j: slot j). Whether a ship lies there is hard to
// foretell, so the test takes no branch.
std::uint32_t slotsNearBox(const record::BattleRecord& rec, int first, int last, int size,
                           Point low, Point high) {
  if (size < 0) return 0;
  const Box fromLow = Box::around(low.x, low.y, size);
  const auto spanX = static_cast<std::uint32_t>(high.x - low.x) + fromLow.span;
  const auto spanY = static_cast<std::uint32_t>(high.y - low.y) + fromLow.span;
  std::uint32_t near = 0;
  for (int j = first; j <= last; ++j) {
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
    const bool holds = (static_cast<std::uint32_t>(other.posX - fromLow.left) <= spanX) &
                       (static_cast<std::uint32_t>(other.posY - fromLow.top) <= spanY);
    near |= static_cast<std::uint32_t>(holds) << j;
  }
  return near;
}

}  // namespace

void listShipsNearBox(const record::BattleRecord& rec, int ship, Point low, Point high,
                      ShipList& near) {
  near.count = 0;
  const int last = lastSlotLookedAt(rec);
  const int athensSize = rec.sideAttribute[record::kAthens][Attribute::ShipSize];
  const int spartaSize = rec.sideAttribute[record::kSparta][Attribute::ShipSize];
  static_assert(record::kShipSlots <= 32, "a slot a bit");
  std::uint32_t slots = slotsNearBox(rec, record::kFirstShip, minOf(last, record::kSlotsPerSide),
                                     athensSize, low, high) |
                        slotsNearBox(rec, record::kSlotsPerSide + 1, last, spartaSize, low, high);
  if (record::isShipNumber(ship)) slots &= ~(std::uint32_t{1} << ship);
  // In ascending order of number, the few near ones.
  for (; slots != 0; slots &= slots - 1) {
    const int j = std::countr_zero(slots);
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
    if (other.strength >= 1) {
      near.add(j, other, j <= record::kSlotsPerSide ? athensSize : spartaSize);
    }
  }
}

ShipList shipsWithinReach(const record::BattleRecord& rec, int ship, Point from, int margin) {
  // The square within margin of `from`, kept to 16-bit coordinates: no position lies beyond them.
  const auto edge = [](int v) { return numeric::saturate16(v); };
  ShipList within;
  listShipsNearBox(rec, ship, {edge(from.x - margin), edge(from.y - margin)},
                   {edge(from.x + margin), edge(from.y + margin)}, within);
  return within;
}

void checkShipContact(Battle& battle, int ship, Point lead) {
  // Listed from the lead point itself, no margin is needed to keep every box that holds it.
  checkShipContact(battle, ship, lead, shipsWithinReach(battle.rec, ship, lead, 0));
}

void checkShipContactInBoxes(Battle& battle, int ship, Point lead, const ShipList& candidates) {
  record::BattleRecord& rec = battle.rec;
  battle.move.contactShip = 0;
  if (!record::isShipNumber(ship)) return;
  const record::ShipState& mover = shipOf(rec, ship);

  // The ships whose box holds the lead point, but for those whose ellipse widened for raking
  // the quick bound shows to lie beyond it (most of them): such a ship is neither struck nor
  // raked, and the ratio of its sum to its size, above 1 + 2 / size, cannot beat that of a
  // ship whose ellipse holds the point (1 at most but for the division's last bit), so it
  // cannot keep that ship from being struck either.
  std::array<int, record::kShipSlots> inBox;
  int inBoxCount = 0;
  for (const ShipList::Entry& e : candidates) {
    if (!e.box.holds(lead.x, lead.y)) continue;
    const record::ShipState& other = shipOf(rec, e.ship);
    if (focalSumSurelyAbove(lead, {other.posX, other.posY}, {other.bowX, other.bowY}, e.size + 2)) {
      continue;
    }
    inBox[static_cast<std::size_t>(inBoxCount++)] = e.ship;
  }
  if (inBoxCount == 0) return;

  // Those ships with their focal distance sums.
  struct Near {
    int ship;
    int size;
    FocalSum sum;
  };
  std::array<Near, record::kShipSlots> near;
  int nearCount = 0;
  bool anyEllipseHolds = false;
  std::array<int, record::kShipSlots> rakeCandidates;  // indices into near
  int rakeCount = 0;
  const bool moverMayRake = mayRakeAtAll(mover);
  for (int k = 0; k < inBoxCount; ++k) {
    const int j = inBox[static_cast<std::size_t>(k)];
    const record::ShipState& other = shipOf(rec, j);
    const int size = sideValueOf(rec, j, Attribute::ShipSize);
    const FocalSum sum = focalDistanceSum(other, lead);
    anyEllipseHolds = anyEllipseHolds || sum.atMost(size);
    if (moverMayRake && mayRake(mover, ship, other, j)) {
      rakeCandidates[static_cast<std::size_t>(rakeCount++)] = nearCount;
    }
    near[static_cast<std::size_t>(nearCount++)] = {j, size, sum};
  }

  // The smallest ratio wins; on equal ratios the ship met later (the higher number). Only a ship
  // whose ellipse holds the point is struck, so without one the ratios decide nothing; a ship
  // that holds it alone is struck, its ratio (1 at most but for the division's last bit; no
  // distance is 0, so neither is its size) being below the 2 it must not exceed.
  if (anyEllipseHolds && nearCount == 1) {
    battle.move.contactShip = static_cast<std::int16_t>(near[0].ship);
  } else if (anyEllipseHolds) {
    numeric::Single bestContactRatio = numeric::Single::fromInt(2);
    for (int k = 0; k < nearCount; ++k) {
      const Near& n = near[static_cast<std::size_t>(k)];
      const numeric::Single sum = n.sum.value();
      const numeric::Single size = numeric::Single::fromInt(n.size);
      const numeric::Single contactRatio = sum / size;
      if (contactRatio > bestContactRatio) continue;
      bestContactRatio = contactRatio;
      if (sum <= size) battle.move.contactShip = static_cast<std::int16_t>(n.ship);
    }
  }

  // The ship about to be rammed is not raked; at most one rake per unit step.
  for (int r = 0; r < rakeCount; ++r) {
    const Near& n = near[static_cast<std::size_t>(rakeCandidates[static_cast<std::size_t>(r)])];
    if (n.ship == battle.move.contactShip) continue;
    if (!n.sum.atMost(n.size + 2)) continue;
    rakeOars(battle, ship, n.ship);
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
