#pragma once
// The contact test after every unit step: the ship the moving ship's lead point struck, and
// oar-raking on the way.

#include <array>

#include "battle/core/battle.h"

namespace zod::battle {

// Ship numbers in ascending order; at most every slot. Only the first `count` are ever read, so
// the rest is left as it is (these lists are made at every unit step of every ship).
struct ShipList {
  std::array<int, record::kShipSlots> ship;
  int count = 0;
  void add(int n) { ship[static_cast<std::size_t>(count++)] = n; }
  const int* begin() const { return ship.data(); }
  const int* end() const { return ship.data() + count; }
};

// The ships other than `ship`, afloat, that a lead point within `margin` (in x and in y) of
// `from` could strike: all that checkShipContact would look at for such a point.
ShipList shipsWithinReach(const record::BattleRecord& rec, int ship, Point from, int margin);

// For moving ship `ship` with lead point `lead` (map units: the bow when going ahead, the stern
// when resting or backing): sets battle.move.contactShip to the ship struck (0 none) and rakes at
// most one enemy's oars. Changes no key-event state.
void checkShipContact(Battle& battle, int ship, Point lead);
// The same, looking only at `candidates` (from shipsWithinReach for a box holding `lead`).
void checkShipContact(Battle& battle, int ship, Point lead, const ShipList& candidates);

// Ship `raker` sweeps along `raked`'s oars: the raked ship stops and keeps only a share of its
// rowers, both lose their command points, the raker drops one speed step and keeps moving.
// Draws r1, r2. Prints on row 23 and plays the rumble.
void rakeOars(Battle& battle, int raker, int raked);

}  // namespace zod::battle
