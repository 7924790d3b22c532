/*
 * Prepares the battle once and then plays turns in a loop that has no exit of its own, so control
 * leaves only by an exception thrown from a phase or the final report. Before each stage
 * battle.place is set to tell where control stands. The grapple count in the shared state decides
 * whether boarding and ungrappling run, and the loss tallies decide when the battle is over.
 */
#include "battle/core/turn_cycle.h"

#include "battle/captain/computer_captain.h"
#include "battle/combat/phases.h"
#include "battle/core/function_keys.h"
#include "battle/core/key_groups.h"
#include "battle/core/numeric_functions.h"
#include "battle/core/tally_check.h"
#include "battle/display/fleet_status.h"
#include "battle/display/message_line.h"
#include "battle/display/strategic_map.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/movement.h"
#include "common/console/silent_pause.h"
#include "common/files/data_files.h"

namespace zod::battle {
namespace {

constexpr const char* kShipShapeFile = "bireme.shp";
// The last two ships may fight on without moving; this bounds that in case the grapple list
// never changes, so a turn can never hang.
constexpr int kMaxGrappledRepeats = 10000;

// The row shows only the first 39 characters of the error, while ProgramExit carries the whole
// text.
void loadShapesOrStop(Battle& battle) {
  std::string error;
  const auto path = files::findDataFile(battle.gameDir.root(), kShipShapeFile);
  if (loadShipShapes(path.string(), battle.shapes, error, battle.shapeCache)) return;
  battle.con.locate(12, 1);
  battle.con.print(error.substr(0, 39));
  console::silentPause(battle.con, 3 * console::kTicksPerSecond);  // time to read it
  throw console::ProgramExit{1, error};
}

bool bothSidesDownToOneGrappledPair(const Battle& battle) {
  const auto& inPlay = battle.rec.lossTally[record::Tally::InPlay];
  return battle.state.grapplePairCount == 2 && inPlay[record::kAthens] == 1 &&
         inPlay[record::kSparta] == 1;
}

}  // namespace

void startBattle(Battle& battle) {
  console::Console& con = battle.con;
  record::BattleRecord& rec = battle.rec;
  battle.place = Place::StartUp;
  con.graphicsScreen();
  con.clear();
  con.graphicsColour(rec.backgroundColour, rec.paletteNumber);
  // The generator was seeded once, when the battle was made.
  con.keyLabelsOff();

  battle.state.abortPressCount = 0;
  loadShapesOrStop(battle);
  captureDigitImages(battle);
  rec.commandPointsPerStep = 2;
  con.setKeyboardLocks(true, true);

  // Handlers go in before events are enabled, so no key event arrives without one.
  installKeyHandlers(battle);
  enableKeyEvents(con);

  // At start-up the view is neither rounded nor limited at the right and bottom edges.
  battle.state.mapCentreShip = 1;
  // Ship 1 lands 160 right of and 80 below the view's corner, unless that corner would be
  // negative: a ship at (400, 50) gives the view (240, 0).
  rec.viewX = static_cast<std::int16_t>(maxOf(0, rec.ships[1].posX - 160));
  rec.viewY = static_cast<std::int16_t>(maxOf(0, rec.ships[1].posY - 80));
}

void runBattle(Battle& battle) {
  startBattle(battle);
  showStrategicMap(battle);
  for (;;) runTurn(battle);
}

void runTurn(Battle& battle) {
  BattleState& state = battle.state;
  state.abortPressCount = 0;
  clearMessageRow(battle.con, kRamRow);

  battle.place = Place::Captain;
  planComputerOrders(battle);
  phaseDone(battle, TurnPhase::ComputerCaptain);
  battle.place = Place::Movement;
  runMovementPhase(battle);
  phaseDone(battle, TurnPhase::Movement);

  // An ordinary turn makes one pass. Further passes need a grapple count of exactly 2 and one ship
  // in play on each side.
  for (int repeat = 0; repeat < kMaxGrappledRepeats; ++repeat) {
    if (state.grapplePairCount > 0) {
      battle.place = Place::Boarding;
      runBoardingPhase(battle);
    }
    // The count is read afresh, so a boarding phase that leaves no grapples skips the ungrappling.
    if (state.grapplePairCount > 0) {
      battle.place = Place::Ungrappling;
      runUngrapplingPhase(battle);
    }
    if (!bothSidesDownToOneGrappledPair(battle)) break;
  }

  battle.place = Place::Recovery;
  runRecoveryPhase(battle);
}

void runBattleEndTest(Battle& battle) {
  const auto& inPlay = battle.rec.lossTally[record::Tally::InPlay];
  if (inPlay[record::kAthens] == 0 || inPlay[record::kSparta] == 0) {
    // Must be set before the call: showFleetStatus takes 0 to mean a mid-battle look and would
    // return to the tactical map instead of ending the battle.
    battle.state.battleOver = -1;
    showFleetStatus(battle);  // the final report ends the battle
    return;
  }
  clearMessageRow(battle.con, kRamRow);
  enableKeyEvents(battle.con);
}

}  // namespace zod::battle
