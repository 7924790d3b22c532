/*
 * Maps each turn phase to the wording used in messages.
 */
#include "battle/core/turn_phase.h"

namespace zod::battle {

const char* turnPhaseName(TurnPhase phase) {
  switch (phase) {
    case TurnPhase::ComputerCaptain:
      return "the computer captain";
    case TurnPhase::Movement:
      return "the movement phase";
    case TurnPhase::Boarding:
      return "the boarding phase";
    case TurnPhase::Ungrappling:
      return "the ungrappling phase";
    case TurnPhase::Recovery:
      return "the recovery phase";
    case TurnPhase::Surrender:
      return "the surrender";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, so callers never get
  // a null pointer.
  return "an unknown phase";
}

}  // namespace zod::battle
