#include "battle/core/function_keys.h"

#include "battle/combat/phases.h"
#include "battle/display/fleet_status.h"
#include "battle/display/help_screen.h"
#include "battle/display/message_line.h"
#include "battle/display/strategic_map.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/orders.h"

namespace zod::battle {
namespace {

// Runs a handler with the error place set to the key handlers, and puts back the place of the
// code it interrupted.
void bind(Battle& battle, int event, void (*action)(Battle&)) {
  battle.con.setKeyHandler(event, [&battle, event, action] {
    const Place interrupted = battle.place;
    battle.place = Place::KeyHandler;
    action(battle);
    battle.place = interrupted;
    if (battle.afterKeyHandler) battle.afterKeyHandler(battle, event);
  });
}

}  // namespace

void installKeyHandlers(Battle& battle) {
  bind(battle, 1, showHelp);
  bind(battle, 2, flashShipNumbers);
  bind(battle, 3, centreMapOnShip);
  bind(battle, 4, showStrategicMap);
  bind(battle, 7, offerSurrender);
  bind(battle, 9, showFleetStatus);
  bind(battle, console::kEventF10, abortKey);
  bind(battle, console::kEventUp, [](Battle& b) { giveSpeedOrder(b, +1); });
  bind(battle, console::kEventLeft, [](Battle& b) { giveTurnOrder(b, +1); });
  bind(battle, console::kEventRight, [](Battle& b) { giveTurnOrder(b, -1); });
  bind(battle, console::kEventDown, [](Battle& b) { giveSpeedOrder(b, -1); });
  // F5, F6 and F8 have no action.
  battle.con.setErrorHandler([&battle](int error) { reportError(battle, error); });
}

void abortKey(Battle& battle) {
  if (++battle.state.abortPressCount > 1) {
    battle.con.textScreen(80, false);
    battle.con.clear();
    throw console::ProgramExit{0, ""};
  }
}

void reportError(Battle& battle, int error) {
  if (battle.inErrorHandler) return;  // an error while reporting one is not reported again
  battle.inErrorHandler = true;
  printMessage(battle.con, kMessageRow,
               {"Error", error, "detected at", static_cast<int>(battle.place)});
  battle.con.waitKey();
  battle.inErrorHandler = false;
}

}  // namespace zod::battle
