// Placeholder: the strategic map is being built.
#include "battle/display/strategic_map.h"

#include "battle/display/tactical_map.h"

namespace zod::battle {

void showStrategicMap(Battle& battle) {
  battle.con.waitKey();
  redrawTacticalMap(battle);
}

}  // namespace zod::battle
