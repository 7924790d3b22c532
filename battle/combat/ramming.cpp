// Placeholder: ramming is being built.
#include "battle/combat/ramming.h"

namespace zod::battle {

void resolveRam(Battle&, int, int) {}

}  // namespace zod::battle
