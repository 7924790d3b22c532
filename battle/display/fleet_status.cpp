// Placeholder: the fleet status display is being built.
#include "battle/display/fleet_status.h"

#include "battle/core/battle_end.h"
#include "battle/display/tactical_map.h"

namespace zod::battle {

void showFleetStatus(Battle& battle) {
  battle.con.waitKey();
  if (battle.state.battleOver != 0) endBattle(battle);
  redrawTacticalMap(battle);
}

}  // namespace zod::battle
