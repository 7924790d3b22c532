#pragma once
// The movement phase: speedOfPlay movement steps in which every ship moves by unit steps.

#include "battle/core/battle.h"

namespace zod::battle {

// The counting wait before each movement step: (4.5 - speedOfPlay) x 4000 iterations, none at
// speed of play 5 (or above).
int movementWaitIterations(int speedOfPlay);

// The whole phase, once per turn: "Movement phase....", then speedOfPlay movement steps, each
// after a wait and the ship-number flash, each followed by the Athenian command-point refill. In
// a movement step ships 1 to 20 in turn are charged or rested for their speed and moved by
// 3 x |speed| unit steps, each tested for contact with ships and the shore.
void runMovementPhase(Battle& battle);

}  // namespace zod::battle
