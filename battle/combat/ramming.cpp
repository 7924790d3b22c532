#include "battle/combat/ramming.h"

#include <cstdlib>

#include "battle/captain/geometry.h"
#include "battle/combat/combat_values.h"
#include "battle/combat/grapple_list.h"
#include "battle/combat/score_awards.h"
#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;
using record::Attribute;

constexpr int kOppositeHeadings = 3;
constexpr int kSameHeading = 0;

// Strength points of the blow: the rammer's strength and speed (backing counts as 1), at least a
// sixth of its strength.
std::int16_t ramDamageOf(const record::ShipState& rammer, Single r1, Single r2, Single r3) {
  const Single strength = Single::fromInt(rammer.strength);
  const Single speed = Single::fromInt(std::abs(rammer.speed));
  const int damage = ((r1 + r2 + r3) * strength * speed / 6.0_sg).floorInt();
  const Single sixth = strength / 6.0_sg;
  if (Single::fromInt(damage) < sixth) return numeric::roundTo16(sixth);
  return numeric::saturate16(damage);
}

void sinkAtOnce(Battle& battle, int rammer, int target) {
  record::BattleRecord& rec = battle.rec;
  shipOf(rec, target).strength = record::kFateSank;
  printMessage(battle.con, kMessageRow, {target, " sinks immediately"});
  playFanfare(battle, record::sideOfShip(rammer));
  awardPoints(rec, basePointsForLoss(rec, LossEvent::SunkByRam, target), AwardMode::ToShipSide,
              rammer);
  recordLoss(rec, target, record::kFateSank, record::Tally::SunkOrSurrendered);
  toggleShipSprite(battle, target);
}

}  // namespace

void resolveRam(Battle& battle, int rammer, int target) {
  record::BattleRecord& rec = battle.rec;
  if (!record::isShipNumber(target) || !record::isShipNumber(rammer)) return;
  record::ShipState& c = shipOf(rec, rammer);
  record::ShipState& t = shipOf(rec, target);
  if (t.rakedBy == rammer || t.strength < 1) return;

  suspendKeyEvents(battle.con);
  // Heading of the target minus heading of the rammer, into 0..5.
  const int relativeHeading = headingDifference(c.heading, t.heading);
  playTune(battle, kRamTune);

  const Single r1 = battle.random.drawSingle();
  const Single r2 = battle.random.drawSingle();
  const Single r3 = battle.random.drawSingle();
  const std::int16_t ramDamage = ramDamageOf(c, r1, r2, r3);
  const Single damageFraction =
      Single::fromInt(ramDamage) / Single::fromInt(std::abs(t.strength + 1));

  const Single r = battle.random.drawSingle();
  Single oarLossFraction;
  if (relativeHeading == kSameHeading) oarLossFraction = numeric::abs(r - 0.3_sg) + 0.1_sg;
  if (relativeHeading == kOppositeHeadings) oarLossFraction = r / 3.0_sg + 0.2_sg;

  t.strength = numeric::saturate16(t.strength - ramDamage);
  printMessage(battle.con, kRamRow,
               {rammer, "rammed", target, " Damage", ramDamage,
                rec.speedName[record::speedIndex(c.speed)], " sp"});

  t.marines = numeric::roundTo16(Single::fromInt(t.marines) * (1.0_sg - damageFraction));
  // May go below 0; recovery lifts it to its floor.
  t.rowers =
      numeric::roundTo16(Single::fromInt(t.rowers) * (1.0_sg - oarLossFraction - damageFraction));
  t.speed = record::kSpeedRest;

  const Single shake = battle.random.drawSingle();
  c.strength = numeric::roundTo16(Single::fromInt(c.strength) * (1.0_sg - shake / 10.0_sg));
  if (relativeHeading == kOppositeHeadings) {
    const Single s1 = battle.random.drawSingle();
    const Single s2 = battle.random.drawSingle();
    c.strength = numeric::roundTo16(Single::fromInt(c.strength) * (1.0_sg - 0.4_sg * s1));
    c.rowers = numeric::roundTo16(Single::fromInt(c.rowers) * (1.0_sg - 0.3_sg * s2));
  }
  pauseBriefly(battle);
  pauseBriefly(battle);

  if (t.strength <= 0) {
    sinkAtOnce(battle, rammer, target);
  } else {
    tryGrapple(battle, rammer, target);
    c.commandPoints = 0;
  }
  // Events stay suspended: the movement step that called this has the rammer's sprite erased
  // and enables them only once it has drawn the ship again.
}

void tryGrapple(Battle& battle, int rammer, int target) {
  const int a = rammer < target ? rammer : target;
  const int b = rammer < target ? target : rammer;
  const Single r = battle.random.drawSingle();
  // A full list cannot take the pair: the grapple is not made, as if the grapples had missed.
  if (r * 10.0_sg < 7.0_sg || !appendGrapplePair(battle.state, a, b)) {
    shipOf(battle.rec, rammer).backWaterTurns = -2;
    return;
  }
  printMessage(battle.con, kMessageRow, {b, "and", a, "grappled"});
  shipOf(battle.rec, a).grappled = -1;
  shipOf(battle.rec, b).grappled = -1;
  pauseBriefly(battle);
  pauseBriefly(battle);
}

}  // namespace zod::battle
