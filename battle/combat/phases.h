#pragma once
// The phases after movement: boarding, ungrappling and recovery (which ends with the
// battle-end test), and the player's surrender.

#include "battle/core/battle.h"

namespace zod::battle {

void runBoardingPhase(Battle& battle);
void runUngrapplingPhase(Battle& battle);
void runRecoveryPhase(Battle& battle);
// F7: "Do you surrender? (y/n)".
void offerSurrender(Battle& battle);

}  // namespace zod::battle
