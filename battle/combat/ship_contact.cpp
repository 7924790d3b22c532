// Placeholder: the contact test is being built.
#include "battle/combat/ship_contact.h"

namespace zod::battle {

void checkShipContact(Battle& battle, int, Point) {
  battle.move.contactShip = 0;
}

}  // namespace zod::battle
