/*
 * Compares each side's ships at the start with the sum of its four outcome counts. phaseDone runs
 * this at a phase's end, before the afterPhase hook; a mismatch throws TallyError unless NDEBUG is
 * defined.
 */
#include "battle/core/tally_check.h"

#include "battle/core/battle.h"

namespace zod::battle {

std::string tallyProblem(const record::BattleRecord& rec) {
  using record::Tally;
  std::string problem;
  for (std::size_t side = 1; side <= 2; ++side) {
    auto count = [&](Tally::Kind kind) { return static_cast<int>(rec.lossTally[kind][side]); };
    const int sum = count(Tally::SunkOrSurrendered) + count(Tally::LeftMapOrAground) +
                    count(Tally::InPlay) + count(Tally::CapturedByBoarding);
    // 10 at start against 2 sunk, 1 left, 6 in play and 1 captured agrees, and adds no text.
    if (sum == count(Tally::AtStart)) continue;
    if (!problem.empty()) problem += "; ";
    problem += "side " + std::to_string(side) + " (" + rec.sideName[side] + "): at start " +
               std::to_string(count(Tally::AtStart)) + ", but sunk " +
               std::to_string(count(Tally::SunkOrSurrendered)) + " + left map " +
               std::to_string(count(Tally::LeftMapOrAground)) + " + in play " +
               std::to_string(count(Tally::InPlay)) + " + captured " +
               std::to_string(count(Tally::CapturedByBoarding)) + " = " + std::to_string(sum);
  }
  // Empty when both sides agree.
  return problem;
}

void checkTallies([[maybe_unused]] const record::BattleRecord& rec,
                  [[maybe_unused]] TurnPhase after) {
#ifndef NDEBUG
  const std::string problem = tallyProblem(rec);
  if (!problem.empty())
    throw TallyError(std::string("loss tallies after ") + turnPhaseName(after) + ": " + problem);
#endif
}

void phaseDone(const Battle& battle, TurnPhase phase) {
  // Comes first, so where the check is compiled in, a mismatch throws before the hook runs.
  checkTallies(battle.rec, phase);
  if (battle.afterPhase) battle.afterPhase(battle, phase);
}

}  // namespace zod::battle
