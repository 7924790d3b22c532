#pragma once
// The contact test after every unit step: the ship the moving ship's lead point struck, and
// oar-raking on the way.

#include <array>
#include <cstdint>
#include <cstdlib>

#include "battle/core/battle.h"

namespace zod::battle {

// Ships a lead point might strike, in ascending order of number, each with the box its contact
// test starts from: its position and its side's ship size when listed. Only the first `count`
// are ever read, so the rest is left as it is (a list is made at every move of every ship).
struct ShipList {
  struct Entry {
    std::int16_t ship;
    std::int16_t x;
    std::int16_t y;
    std::int16_t size;
  };
  std::array<Entry, record::kShipSlots> entry;
  int count = 0;
  void add(int ship, const record::ShipState& s, int size) {
    entry[static_cast<std::size_t>(count++)] = {static_cast<std::int16_t>(ship), s.posX, s.posY,
                                                static_cast<std::int16_t>(size)};
  }
  const Entry* begin() const { return entry.data(); }
  const Entry* end() const { return entry.data() + count; }
};

// The ships other than `ship`, afloat, that a lead point within `margin` (in x and in y) of
// `from` could strike: all that checkShipContact would look at for such a point. The list holds
// while no ship but `ship` moves or sinks, which is all of one move.
ShipList shipsWithinReach(const record::BattleRecord& rec, int ship, Point from, int margin);

// For moving ship `ship` with lead point `lead` (map units: the bow when going ahead, the stern
// when resting or backing): sets battle.move.contactShip to the ship struck (0 none) and rakes at
// most one enemy's oars. Changes no key-event state.
void checkShipContact(Battle& battle, int ship, Point lead);

// Whether `lead` lies in some listed ship's box: nothing can be struck or raked otherwise. Most
// unit steps end here, so it is inline and without branches on the ships.
inline bool anyBoxHolds(const ShipList& candidates, Point lead) {
  bool holds = false;
  for (const ShipList::Entry& e : candidates) {
    holds |= (std::abs(e.x - lead.x) <= e.size) & (std::abs(e.y - lead.y) <= e.size);
  }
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
