/*
 * Keeps grapple pairs packed from entry 1, with one clamped count deciding how far appending and
 * compacting reach.
 */
#include "battle/combat/grapple_list.h"

#include <cstddef>
#include <cstdint>

namespace zod::battle {

int grappleEntriesInUse(const BattleState& state) {
  const int n = state.grapplePairCount;
  // A count of -3 gives 0, so loops up to this result run no passes.
  return n < 0 ? 0 : n > kGrappleCapacity ? kGrappleCapacity : n;
}

bool appendGrapplePair(BattleState& state, int a, int b) {
  const int n = grappleEntriesInUse(state);
  if (n >= kGrappleCapacity) return false;
  const auto i = static_cast<std::size_t>(n + 1);
  state.grapplePairCount = static_cast<std::int16_t>(n + 1);
  state.grappleShipA[i] = static_cast<std::int16_t>(a);
  state.grappleShipB[i] = static_cast<std::int16_t>(b);
  return true;
}

void compactGrappleList(BattleState& state) {
  const int n = grappleEntriesInUse(state);
  std::size_t kept = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    // Since kept never passes i, no unread entry is overwritten: A values 3, 0, 5 become 3, 5 with
    // count 2.
    if (state.grappleShipA[i] == 0) continue;
    ++kept;
    state.grappleShipA[kept] = state.grappleShipA[i];
    state.grappleShipB[kept] = state.grappleShipB[i];
  }
  state.grapplePairCount = static_cast<std::int16_t>(kept);
}

}  // namespace zod::battle
