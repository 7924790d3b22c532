/*
 * Books a ship's loss in the battle record; each call moves one count, so callers make it exactly
 * once per lost ship.
 */
#include "battle/combat/combat_values.h"

#include "common/numeric/rounding.h"

namespace zod::battle {

void recordLoss(record::BattleRecord& rec, int ship, std::int16_t fate, record::Tally::Kind kind) {
  shipOf(rec, ship).strength = fate;
  const auto side = static_cast<std::size_t>(record::sideOfShip(ship));
  auto& inPlay = rec.lossTally[record::Tally::InPlay][side];
  auto& lost = rec.lossTally[kind][side];
  inPlay = numeric::saturate16(inPlay - 1);
  lost = numeric::saturate16(lost + 1);
}

}  // namespace zod::battle
