// Placeholder: combat is being built; recovery runs only the battle-end test.
#include "battle/combat/phases.h"

#include "battle/core/turn_cycle.h"

namespace zod::battle {

void runBoardingPhase(Battle&) {}
void runUngrapplingPhase(Battle&) {}
void runRecoveryPhase(Battle& battle) {
  runBattleEndTest(battle);
}
void offerSurrender(Battle&) {}

}  // namespace zod::battle
