// Placeholder: the results file is being built.
#include "battle/core/battle_end.h"

namespace zod::battle {

void endBattle(Battle&) {
  throw BattleEnded{};
}

}  // namespace zod::battle
