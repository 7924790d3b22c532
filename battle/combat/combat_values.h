#pragma once
// Small accessors the combat rules share: a ship by number, its side's full values, and the one
// way a ship is lost (fate code set, one count moved out of the side's in-play tally).

#include <cstddef>
#include <cstdint>

#include "common/record/battle_record.h"

namespace zod::battle {

// Ship number `ship` (1..20); any other number gives the empty slot 0, never past the table.
inline record::ShipState& shipOf(record::BattleRecord& rec, int ship) {
  return rec.ships[record::isShipNumber(ship) ? static_cast<std::size_t>(ship) : 0];
}
inline const record::ShipState& shipOf(const record::BattleRecord& rec, int ship) {
  return rec.ships[record::isShipNumber(ship) ? static_cast<std::size_t>(ship) : 0];
}

// The full-strength value of the side that ship number `ship` belongs to.
inline std::int16_t sideValueOf(const record::BattleRecord& rec, int ship,
                                record::Attribute::Id attribute) {
  return rec.sideAttribute[static_cast<std::size_t>(record::sideOfShip(ship))][attribute];
}

// The ship is lost: its strength becomes the fate code and one count of its side moves from the
// in-play tally to `kind`.
void recordLoss(record::BattleRecord& rec, int ship, std::int16_t fate, record::Tally::Kind kind);

}  // namespace zod::battle
