// Placeholder: movement is being built.
#include "battle/orders/movement.h"

namespace zod::battle {

void runMovementPhase(Battle&) {}

}  // namespace zod::battle
