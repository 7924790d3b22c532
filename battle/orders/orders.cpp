// Placeholder: orders are being built.
#include "battle/orders/orders.h"

namespace zod::battle {

void giveTurnOrder(Battle&, int) {}
void giveSpeedOrder(Battle&, int) {}

}  // namespace zod::battle
