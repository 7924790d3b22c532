#include "battle/orders/ship_choice.h"

#include <cstdlib>

#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

// Prints the reason a ship cannot take an order and returns true, or returns false when it can.
bool refuseShip(Battle& battle, std::int16_t& ship) {
  const record::BattleRecord& rec = battle.rec;
  const int n = ship;
  if (n == 0) return true;
  // A number no key can give counts as an empty slot.
  const record::ShipState empty{};
  const record::ShipState& s =
      record::isShipNumber(n) ? rec.ships[static_cast<std::size_t>(n)] : empty;
  if (s.strength <= 0) {
    if (const std::string* fate = record::fateNameOf(rec, s.strength)) {
      printMessage(battle.con, kMessageRow, {"Ship", n, " ", *fate});
    } else {
      printMessage(battle.con, kMessageRow, {"There is no ship", n});
    }
    ship = 0;
    return true;
  }
  const std::string& sideName = rec.sideName[static_cast<std::size_t>(record::sideOfShip(n))];
  if (s.grappled != 0) {
    printMessage(battle.con, kMessageRow, {sideName, n, "grappled."});
  } else if (s.strength <= rec.weakThreshold) {
    printMessage(battle.con, kMessageRow, {sideName, n, "too weak:", s.strength});
  } else {
    return false;
  }
  battle.state.refusedShip = static_cast<std::int16_t>(n);
  ship = 0;
  return true;
}

}  // namespace

void checkShipChoice(Battle& battle, std::int16_t& ship) {
  disableKeyEvents(battle.con);
  if (refuseShip(battle, ship)) pauseBriefly(battle);
  // Keys typed while the prompt or the message was up are not orders.
  while (!battle.con.pollKey().empty()) {
  }
  enableKeyEvents(battle.con);
}

}  // namespace zod::battle
