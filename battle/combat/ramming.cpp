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
#include "common/record/numeric.h"

namespace zod::battle {
namespace {

using record::Attribute;

constexpr int kOppositeHeadings = 3;
constexpr int kSameHeading = 0;

// Strength points of the blow: the rammer's strength and speed (backing counts as 1), at least a
// sixth of its strength.
std::int16_t ramDamageOf(const record::ShipState& rammer, float r1, float r2, float r3) {
  const float strength = rammer.strength;
  const float speed = static_cast<float>(std::abs(rammer.speed));
  const int damage = record::floorToInt((r1 + r2 + r3) * strength * speed / 6.0f);
  if (static_cast<float>(damage) < strength / 6.0f) return record::roundTo16(strength / 6.0f);
  return record::saturate16(damage);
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

  const float r1 = battle.random.draw();
  const float r2 = battle.random.draw();
  const float r3 = battle.random.draw();
  const std::int16_t ramDamage = ramDamageOf(c, r1, r2, r3);
  const float damageFraction =
      static_cast<float>(ramDamage) / static_cast<float>(std::abs(t.strength + 1));

  const float r = battle.random.draw();
  float oarLossFraction = 0;
  if (relativeHeading == kSameHeading) oarLossFraction = std::abs(r - 0.3f) + 0.1f;
  if (relativeHeading == kOppositeHeadings) oarLossFraction = r / 3.0f + 0.2f;

  t.strength = record::saturate16(t.strength - ramDamage);
  printMessage(battle.con, kRamRow,
               {rammer, "rammed", target, " Damage", ramDamage,
                rec.speedName[record::speedIndex(c.speed)], " sp"});

  t.marines = record::roundTo16(static_cast<float>(t.marines) * (1.0f - damageFraction));
  // May go below 0; recovery lifts it to its floor.
  t.rowers =
      record::roundTo16(static_cast<float>(t.rowers) * (1.0f - oarLossFraction - damageFraction));
  t.speed = record::kSpeedRest;

  const float shake = battle.random.draw();
  c.strength = record::roundTo16(static_cast<float>(c.strength) * (1.0f - shake / 10.0f));
  if (relativeHeading == kOppositeHeadings) {
    const float s1 = battle.random.draw();
    const float s2 = battle.random.draw();
    c.strength = record::roundTo16(static_cast<float>(c.strength) * (1.0f - 0.4f * s1));
    c.rowers = record::roundTo16(static_cast<float>(c.rowers) * (1.0f - 0.3f * s2));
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
  const float r = battle.random.draw();
  // A full list cannot take the pair: the grapple is not made, as if the grapples had missed.
  if (r * 10.0f < 7.0f || !appendGrapplePair(battle.state, a, b)) {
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
