#include "battle/orders/orders.h"

#include <string>

#include "battle/combat/combat_values.h"
#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/probes.h"
#include "battle/orders/ship_choice.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

// Asks for a ship number on row 24 and takes one key: a digit, or 0 for any other key.
std::int16_t askShipNumber(Battle& battle, std::string_view prompt, int padTo) {
  battle.con.showCursor(true);
  printMessage(battle.con, kMessageRow, {prompt}, padTo);
  return static_cast<std::int16_t>(console::digitValue(battle.con.waitKey()));
}

// The check ends with key events enabled (the map-centre command needs that); an order keeps
// them off until it is finished, so that no other order or display starts in its middle.
bool shipMayTakeOrder(Battle& battle) {
  checkShipChoice(battle, battle.state.selectedShip);
  disableKeyEvents(battle.con);
  return battle.state.selectedShip != 0;
}

std::int16_t turnedHeading(int heading, int direction) {
  int h = heading + direction;
  if (h > 6) h = 1;
  if (h < 1) h = 6;
  return static_cast<std::int16_t>(h);
}

}  // namespace

void spendCommandPoints(Battle& battle, std::int16_t& ship, int cost) {
  if (!record::isShipNumber(ship)) {
    ship = 0;
    return;
  }
  record::ShipState& s = shipOf(battle.rec, ship);
  if (s.commandPoints >= cost) {
    s.commandPoints = numeric::saturate16(s.commandPoints - cost);
    return;
  }
  printMessage(battle.con, kMessageRow, {ship, "has no more command points"});
  pauseBriefly(battle);
  ship = 0;
}

bool testTurnClearance(Battle& battle, int ship, std::int16_t savedHeading, int orderCost) {
  if (!record::isShipNumber(ship)) return true;
  record::ShipState& s = shipOf(battle.rec, ship);
  if (turnIsClear(battle, ship, s.heading)) return true;
  if (record::sideOfShip(ship) == record::kAthens) {
    printMessage(battle.con, kMessageRow, {"Turn would cause collision."});
    refusedTurnTone(battle);
  }
  s.heading = savedHeading;
  s.commandPoints = numeric::saturate16(s.commandPoints + orderCost);
  return false;
}

void giveTurnOrder(Battle& battle, int direction) {
  disableKeyEvents(battle.con);
  std::int16_t& ship = battle.state.selectedShip;
  ship = askShipNumber(battle, "Turn which ship?", kMessageEnd);
  clearMessageRow(battle.con, kMessageRow);
  const int orderCost = kTurnCost;
  if (shipMayTakeOrder(battle)) spendCommandPoints(battle, ship, orderCost);
  if (ship != 0) {
    const int n = ship;
    toggleShipSprite(battle, n);  // off, so that only other ships can refuse the turn
    record::ShipState& s = shipOf(battle.rec, n);
    const std::int16_t savedHeading = s.heading;
    s.heading = turnedHeading(s.heading, direction > 0 ? 1 : -1);
    testTurnClearance(battle, n, savedHeading, orderCost);
    toggleShipSprite(battle, n);
  }
  enableKeyEvents(battle.con);
}

namespace {

// The speed order for the accepted battle.state.selectedShip.
void changeSpeed(Battle& battle, int step, int orderCost) {
  std::int16_t& ship = battle.state.selectedShip;
  const int n = ship;
  record::ShipState& s = shipOf(battle.rec, n);
  if (s.backWaterTurns < 0) {
    printMessage(battle.con, kMessageRow, {n, "must continue to back water"});
    pauseBriefly(battle);
    return;
  }
  spendCommandPoints(battle, ship, orderCost);
  if (ship == 0) return;
  int speed = s.speed + step;
  // Past either end of the ladder the order changes nothing and costs nothing.
  if (speed < record::kSpeedBack || speed > record::kSpeedRam) {
    speed = speed < record::kSpeedBack ? record::kSpeedBack : record::kSpeedRam;
    s.commandPoints = numeric::saturate16(s.commandPoints + orderCost);
  }
  s.speed = static_cast<std::int16_t>(speed);
  printMessage(battle.con, kMessageRow,
               {n, "now at ", battle.rec.speedName[record::speedIndex(speed)], " speed"});
  pauseBriefly(battle);
}

}  // namespace

void giveSpeedOrder(Battle& battle, int change) {
  const int orderCost = change > 0 ? kSpeedUpCost : kSlowDownCost;
  disableKeyEvents(battle.con);
  // One column short of the other messages.
  battle.state.selectedShip = askShipNumber(
      battle, change > 0 ? "Increase speed, which ship?" : "Decrease speed, which ship?",
      kMessageEnd - 1);
  if (shipMayTakeOrder(battle)) changeSpeed(battle, change > 0 ? 1 : -1, orderCost);
  enableKeyEvents(battle.con);
}

}  // namespace zod::battle
