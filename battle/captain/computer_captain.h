#pragma once
// The computer captain: Sparta's orders at the start of every turn, after the score line.

#include "battle/core/battle.h"

namespace zod::battle {

void planComputerOrders(Battle& battle);

}  // namespace zod::battle
