#pragma once
// The contact test after every unit step: the ship the moving ship's lead point struck, and
// oar-raking on the way.

#include <array>
#include <cstdint>
#include <cstdlib>

#include "battle/core/battle.h"

namespace zod::battle {

// The points within `radius` of a centre in x and in y, all coordinates 16-bit: |dx| <= radius
// is 0 <= dx + radius <= 2 radius, one unsigned comparison an axis.
struct Box {
  // No two 16-bit coordinates lie further apart than this: a wider box would hold no more.
  static constexpr int kEveryPoint = 1 << 16;
  std::int32_t left;
  std::int32_t top;
  std::uint32_t span;  // 2 radius
  // radius 0..kEveryPoint.
  static Box around(int x, int y, int radius) {
    return {x - radius, y - radius, static_cast<std::uint32_t>(2 * radius)};
  }
  bool holds(int x, int y) const {
    return (static_cast<std::uint32_t>(x - left) <= span) &
           (static_cast<std::uint32_t>(y - top) <= span);
  }
};

// Ships a lead point might strike, in ascending order of number, each with the box its contact
// test starts from: around its position when listed, as wide as its side's ship size (a side of
// negative size strikes nothing and is never listed). Only the first `count` are ever read, so
// the rest is left as it is (a list is made at every move of every ship).
struct ShipList {
  struct Entry {
    int ship;
    int size;
    Box box;
  };
  std::array<Entry, record::kShipSlots> entry;
  int count = 0;
  void add(int ship, const record::ShipState& s, int size) {
    entry[static_cast<std::size_t>(count++)] = {ship, size, Box::around(s.posX, s.posY, size)};
  }
  const Entry* begin() const { return entry.data(); }
  const Entry* end() const { return entry.data() + count; }
};

// The ships other than `ship`, afloat, that a lead point within `margin` (0 or more, in x and in
// y) of `from` could strike: all that checkShipContact would look at for such a point. The list
// holds while no ship but `ship` moves or sinks, which is all of one move.
ShipList shipsWithinReach(const record::BattleRecord& rec, int ship, Point from, int margin);
// Into `near` (made afresh): the ships of shipsWithinReach for any point of the box low..high
// (low <= high) that lie within their size of the box, in x and in y: the ones whose boxes can
// hold a lead point in it.
void listShipsNearBox(const record::BattleRecord& rec, int ship, Point low, Point high,
                      ShipList& near);

// For moving ship `ship` with lead point `lead` (map units: the bow when going ahead, the stern
// when resting or backing): sets battle.move.contactShip to the ship struck (0 none) and rakes at
// most one enemy's oars. Changes no key-event state.
void checkShipContact(Battle& battle, int ship, Point lead);

// Whether `lead` lies in some listed ship's box: nothing can be struck or raked otherwise. Most
// unit steps end here, so it is inline and without branches on the ships.
inline bool anyBoxHolds(const ShipList& candidates, Point lead) {
  bool holds = false;
  for (const ShipList::Entry& e : candidates) holds |= e.box.holds(lead.x, lead.y);
  return holds;
}
// The whole test for a lead point that some listed box holds.
void checkShipContactInBoxes(Battle& battle, int ship, Point lead, const ShipList& candidates);

// The same as the three-operand form, looking only at `candidates` (from shipsWithinReach for a
// box holding `lead`, during the same move).
inline void checkShipContact(Battle& battle, int ship, Point lead, const ShipList& candidates) {
  if (anyBoxHolds(candidates, lead)) {
    checkShipContactInBoxes(battle, ship, lead, candidates);
  } else {
    battle.move.contactShip = 0;
  }
}

// Ship `raker` sweeps along `raked`'s oars: the raked ship stops and keeps only a share of its
// rowers, both lose their command points, the raker drops one speed step and keeps moving.
// Draws r1, r2. Prints on row 23 and plays the rumble.
void rakeOars(Battle& battle, int raker, int raked);

}  // namespace zod::battle
