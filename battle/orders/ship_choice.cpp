// Placeholder until the orders land: the whole check, so that the map-centre command refuses
// ships the way the orders will.
#include "battle/orders/ship_choice.h"

#include <cstdlib>

#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "common/record/numeric.h"

namespace zod::battle {
namespace {

void refuse(Battle& battle, std::int16_t& ship) {
  ship = 0;
  pauseBriefly(battle);
}

}  // namespace

void checkShipChoice(Battle& battle, std::int16_t& ship) {
  console::Console& con = battle.con;
  const record::BattleRecord& rec = battle.rec;
  disableKeyEvents(con);
  if (ship == 0) {
    pauseBriefly(battle);
  } else {
    // A single key gives 0..9; anything else names no ship at all.
    const bool exists = record::isShipNumber(ship);
    const record::ShipState none{};
    const record::ShipState& s = exists ? rec.ships[static_cast<std::size_t>(ship)] : none;
    if (s.strength <= 0) {
      const int k = record::roundToInt(std::abs(s.strength) / 100.0);
      if (k >= 2 && k <= 5) {
        printMessage(con, kMessageRow,
                     {"Ship", ship, " ", rec.fateName[static_cast<std::size_t>(k)]});
      } else {
        printMessage(con, kMessageRow, {"There is no ship", ship});
      }
      refuse(battle, ship);
    } else {
      const std::string& side =
          rec.sideName[s.side == record::kSparta ? record::kSparta : record::kAthens];
      if (s.grappled != 0) {
        printMessage(con, kMessageRow, {side, ship, "grappled."});
        battle.state.refusedShip = ship;
        refuse(battle, ship);
      } else if (s.strength <= rec.weakThreshold) {
        printMessage(con, kMessageRow, {side, ship, "too weak:", s.strength});
        battle.state.refusedShip = ship;
        refuse(battle, ship);
      }
    }
  }
  // Keys typed while the message stood are not orders.
  while (!con.pollKey().empty()) {
  }
  enableKeyEvents(con);
}

}  // namespace zod::battle
