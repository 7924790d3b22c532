// F7: the player may give up the battle. Every Athenian ship afloat surrenders, Sparta is credited
// for each, and the battle ends as when a side has no ship left.
#include "battle/combat/combat_values.h"
#include "battle/combat/phases.h"
#include "battle/combat/score_awards.h"
#include "battle/core/battle_end.h"
#include "battle/core/key_groups.h"
#include "battle/core/numeric_functions.h"
#include "battle/core/tally_check.h"
#include "battle/display/fleet_status.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"

namespace zod::battle {

void offerSurrender(Battle& battle) {
  record::BattleRecord& rec = battle.rec;
  disableKeyEvents(battle.con);
  printMessage(battle.con, kRamRow, {"Do you surrender? (y/n)"}, kMessageEnd - 1);
  const std::string key = battle.con.waitKey();
  if (key != "y" && key != "Y") {
    printMessage(battle.con, kRamRow, {"Battle continues..."});
    enableKeyEvents(battle.con);
    return;
  }
  // Surrendered ships count with the sunk ones, not the captured; their sprites stay until the
  // final report replaces the screen.
  const int athensShips = minOf(rec.fleetSize[record::kAthens], record::kMaxFleetSize);
  for (int k = 1; k <= athensShips; ++k) {
    if (shipOf(rec, k).strength < 1) continue;
    recordLoss(rec, k, record::kFateCaptured, record::Tally::SunkOrSurrendered);
    awardPoints(rec, basePointsForLoss(rec, LossEvent::Surrendered, k), AwardMode::ToOpposingSide,
                k);
    printMessage(battle.con, kMessageRow, {k, "surrenders"});
    if (rec.soundLevel > 0) {
      playTune(battle, kSpartaFanfare);
    } else {
      pauseBriefly(battle);
    }
  }
  phaseDone(battle, TurnPhase::Surrender);
  battle.state.battleOver = -1;
  showFleetStatus(battle);  // the final report ends the battle
  endBattle(battle);        // and should it ever come back, the battle ends all the same
}

}  // namespace zod::battle
