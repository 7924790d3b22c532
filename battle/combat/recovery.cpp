// The recovery phase closing every turn: forced back water counted down, oar-rake marks cleared,
// ships off the map removed, repairs, the rower floor, leaks and sinkings, Athens's command
// points refilled, then the battle-end test.
#include <array>
#include <cstdint>

#include "battle/combat/combat_values.h"
#include "battle/combat/phases.h"
#include "battle/combat/score_awards.h"
#include "battle/core/key_groups.h"
#include "battle/core/numeric_functions.h"
#include "battle/core/tally_check.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "common/numeric/rounding.h"
#include "common/numeric/single_sums.h"

namespace zod::battle {
namespace {

using numeric::Single;
using record::Attribute;
using namespace numeric::literals;

void countDownBackWater(record::ShipState& s) {
  if (s.backWaterTurns >= 0) return;
  ++s.backWaterTurns;
  if (s.backWaterTurns < 0) s.speed = record::kSpeedBack;
}

// No pause and no redraw: the ship is simply gone.
void leaveMap(Battle& battle, int c) {
  record::BattleRecord& rec = battle.rec;
  recordLoss(rec, c, record::kFateLeftMap, record::Tally::LeftMapOrAground);
  if (record::sideOfShip(c) == record::kAthens) {
    printMessage(battle.con, kMessageRow, {c, "leaves the map"});
  }
  playTune(battle, kLostShipTune);
  awardPoints(rec, basePointsForLoss(rec, LossEvent::LeftMap, c), AwardMode::ToOpposingSide, c);
}

// What the repairs of one side's ships share: the full strength and the rower floor, a tenth of
// the full complement, with the fewest rowers that are not below it. The record's side values
// stay as the battle was set up.
struct RepairLimits {
  int fullStrength = 0;
  int fewestRowers = 0;         // the smallest whole number not below the floor
  std::int16_t rowerFloor = 0;  // the floor stored into the field
};

RepairLimits repairLimitsOf(Battle& battle, int side) {
  const auto& values = battle.rec.sideAttribute[static_cast<std::size_t>(side)];
  const Single floor = quotientOf(battle, Single::fromInt(values[Attribute::Rowers]), 10.0_sg);
  // An integer lies below a real exactly when it lies below the real's ceiling, -INT(-x).
  return {values[Attribute::Strength], -(-floor).floorInt(), numeric::roundTo16(floor)};
}

// Repairs grow with the speed of play: up to 1.2% a turn at speed 1, 6% at speed 5.
void repair(Battle& battle, int c, const RepairLimits& limits) {
  record::BattleRecord& rec = battle.rec;
  record::ShipState& s = shipOf(rec, c);
  const float r1 = battle.random.draw();
  const float r2 = battle.random.draw();
  const int pace = maxOf(1, 6 - rec.speedOfPlay);  // the record holds 1..5; never divide by 0
  // 1 + (r1 + r2) / (pace * 100) * 3.
  const numeric::DrawnGrowth growth(r1, r2, pace * 100, 3.0_sg);
  // Growth is never below 1, so a ship at full strength or above is simply brought to full.
  if (s.strength < limits.fullStrength) s.strength = growth.times(s.strength);
  s.rowers = growth.times(s.rowers);
  // Never fewer than a tenth of the full complement, whatever the losses; no cap above.
  if (s.rowers < limits.fewestRowers) s.rowers = limits.rowerFloor;
  s.strength = static_cast<std::int16_t>(minOf(s.strength, limits.fullStrength));
}

// A ship at or below the weak threshold takes on water; the faster the play, the more.
void takeOnWater(Battle& battle, int c) {
  record::BattleRecord& rec = battle.rec;
  record::ShipState& s = shipOf(rec, c);
  if (s.strength > rec.weakThreshold) return;
  const Single r3 = battle.random.drawSingle();
  const Single r4 = battle.random.drawSingle();
  s.strength = numeric::saturate16(
      s.strength - ((r3 + r4) * Single::fromInt(rec.speedOfPlay) * 10.0_sg).floorInt());
  if (s.strength > 0) return;
  printMessage(battle.con, kMessageRow,
               {rec.sideName[static_cast<std::size_t>(record::sideOfShip(c))], c,
                "takes on water and sinks"});
  recordLoss(rec, c, record::kFateSank, record::Tally::SunkOrSurrendered);
  pauseBriefly(battle);
  pauseBriefly(battle);
  toggleShipSprite(battle, c);
  awardPoints(rec, basePointsForLoss(rec, LossEvent::SankTakingWater, c), AwardMode::ToOpposingSide,
              c);
}

}  // namespace

void runRecoveryPhase(Battle& battle) {
  record::BattleRecord& rec = battle.rec;
  suspendKeyEvents(battle.con);
  printMessage(battle.con, kStatusRow, {"Recovery phase....."});
  const std::array<RepairLimits, 2> limits = {repairLimitsOf(battle, record::kAthens),
                                              repairLimitsOf(battle, record::kSparta)};
  for (int c = record::kFirstShip; c <= record::kLastShip; ++c) {
    record::ShipState& s = shipOf(rec, c);
    countDownBackWater(s);
    s.rakedBy = 0;
    if (s.strength < 1) continue;
    if (isOffMap(rec, s.posX, s.posY) != 0) {
      leaveMap(battle, c);
      continue;
    }
    repair(battle, c, limits[record::sideOfShip(c) == record::kAthens ? 0 : 1]);
    takeOnWater(battle, c);
  }
  const int athensShips = minOf(rec.fleetSize[record::kAthens], record::kMaxFleetSize);
  for (int k = 1; k <= athensShips; ++k) shipOf(rec, k).commandPoints = rec.commandPointsPerStep;
  phaseDone(battle, TurnPhase::Recovery);
  runBattleEndTest(battle);
}

}  // namespace zod::battle
