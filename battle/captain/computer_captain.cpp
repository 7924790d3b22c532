// Placeholder: the computer captain is being built; for now it prints the score line only.
#include "battle/captain/computer_captain.h"

#include "battle/display/message_line.h"

namespace zod::battle {

void planComputerOrders(Battle& battle) {
  const record::BattleRecord& rec = battle.rec;
  printMessage(battle.con, kStatusRow,
               {"Score: ", rec.sideName[1], rec.sideScore[1], rec.sideName[2], rec.sideScore[2]});
}

}  // namespace zod::battle
