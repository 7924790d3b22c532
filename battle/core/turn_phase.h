#pragma once
// The phases whose end the battle reports (the tally check, observers), in the order a turn plays
// them; the surrender, when the player gives up, ends the battle instead.

namespace zod::battle {

enum class TurnPhase {
  ComputerCaptain,
  Movement,
  Boarding,
  Ungrappling,
  Recovery,
  Surrender,
};

// The phase as messages name it ("the recovery phase").
const char* turnPhaseName(TurnPhase phase);

}  // namespace zod::battle
