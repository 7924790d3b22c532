#pragma once
// The grapple pair list of the battle state: entries 1..grapplePairCount, each linking an
// Athenian ship (A, the lower number) and a Spartan ship (B); A = 0 marks a void entry, removed
// when the list is compacted at the end of the ungrappling phase.

#include "battle/core/battle_state.h"

namespace zod::battle {

// Appends the pair a < b. A full list takes nothing and gives false; memory beyond the list's
// capacity is never touched.
bool appendGrapplePair(BattleState& state, int a, int b);

// Keeps the entries whose A is not 0, in their order, from entry 1 on, and sets the count to the
// number kept. Entries beyond the new count are left as they are.
void compactGrappleList(BattleState& state);

// The number of entries the phases may walk: the count, kept inside the list's capacity.
int grappleEntriesInUse(const BattleState& state);

}  // namespace zod::battle
