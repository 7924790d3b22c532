// Placeholder: the help screen is being built.
#include "battle/display/help_screen.h"

#include "battle/display/tactical_map.h"

namespace zod::battle {

void showHelp(Battle& battle) {
  battle.con.waitKey();
  redrawTacticalMap(battle);
}

}  // namespace zod::battle
