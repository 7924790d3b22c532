#pragma once
// The loss tallies' invariant: for each side, ships at the start = sunk or surrendered + left the
// map or aground + in play + captured by boarding. Every loss moves one count, so a break means
// a loss was counted twice or not at all.

#include <stdexcept>
#include <string>

#include "battle/core/turn_phase.h"
#include "common/record/battle_record.h"

namespace zod::battle {

// What is wrong with the tallies ("side 2 (Sparta): at start 3, but sunk 1 + left map 0 + in play 1
// + captured 0 = 2"), or empty text when both sides add up.
std::string tallyProblem(const record::BattleRecord& rec);

struct TallyError : std::logic_error {
  using std::logic_error::logic_error;
};

// Debug builds: throws TallyError naming the phase and the problem when the tallies do not add
// up. Release builds: does nothing.
void checkTallies(const record::BattleRecord& rec, TurnPhase after);

struct Battle;
// The end of a phase: the tallies are checked (debug builds) and the battle's observer is told.
void phaseDone(const Battle& battle, TurnPhase phase);

}  // namespace zod::battle
