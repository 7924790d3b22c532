// The boarding phase: in every grappled pair the stronger crew may board and capture the weaker
// ship.
#include "battle/combat/combat_values.h"
#include "battle/combat/grapple_list.h"
#include "battle/combat/phases.h"
#include "battle/combat/score_awards.h"
#include "battle/core/key_groups.h"
#include "battle/core/tally_check.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

// Every marine counts fully, every four rowers as one fighter. Negative rowers (after a heavy
// ram) reduce it, possibly below 0.
int boardingStrengthOf(const record::ShipState& s) {
  return s.marines + (Single::fromInt(s.rowers) * 0.25_sg).floorInt();
}

struct Fight {
  int stronger = 0;
  int weaker = 0;
  Single ratio;            // stronger's boarding strength over the weaker's
  bool unopposed = false;  // the weaker crew has no fighters, the stronger has some
  bool noFight = false;    // neither crew has a fighter
};

// The stronger side of the pair; on equal strengths the Spartan ship (B). A crew of 0 or fewer
// fighters (fewer after a heavy ram) cannot resist, and a ratio against it means nothing: against
// a crew of fighters it is the largest possible advantage (certain capture, no losses for the
// captor); where neither crew has a fighter nobody boards, so nothing happens this turn.
Fight weighCrews(const record::BattleRecord& rec, int a, int b) {
  const int sa = boardingStrengthOf(shipOf(rec, a));
  const int sb = boardingStrengthOf(shipOf(rec, b));
  Fight f;
  if (sb < sa) {
    f.stronger = a;
    f.weaker = b;
  } else {
    f.stronger = b;
    f.weaker = a;
  }
  const int strong = f.stronger == a ? sa : sb;
  const int weak = f.stronger == a ? sb : sa;
  if (weak <= 0) {
    f.unopposed = strong > 0;
    f.noFight = strong <= 0;
    return f;
  }
  f.ratio = Single::fromInt(strong) / Single::fromInt(weak);
  return f;
}

// The three tiers. A ratio of exactly 2 takes the even chance: a crew twice as strong as its foe
// does no worse than one a little more than twice as strong.
bool captures(const Fight& f, Single r1, Single r2) {
  if (f.noFight) return false;
  if (f.unopposed || f.ratio > 3.0_sg) return true;
  if (f.ratio >= 2.0_sg) return r1 > 0.5_sg;
  return r2 > 0.8_sg;
}

void capture(Battle& battle, int pair, const Fight& f) {
  record::BattleRecord& rec = battle.rec;
  printMessage(battle.con, kMessageRow, {f.stronger, "boards and captures", f.weaker});
  if (rec.soundLevel > 0) {
    playFanfare(battle, record::sideOfShip(f.stronger));
  } else {
    pauseBriefly(battle);
    pauseBriefly(battle);
  }
  recordLoss(rec, f.weaker, record::kFateCaptured, record::Tally::CapturedByBoarding);

  // The more lopsided the fight, the lighter the captor's loss.
  const Single r3 = battle.random.drawSingle();
  const Single r4 = battle.random.drawSingle();
  const Single marineLoss = f.unopposed ? 0.0_sg : r3 * 0.25_sg / f.ratio;
  const Single rowerLoss = f.unopposed ? 0.0_sg : r4 * 0.125_sg / f.ratio;
  record::ShipState& captor = shipOf(rec, f.stronger);
  captor.marines = numeric::roundTo16(Single::fromInt(captor.marines) * (1.0_sg - marineLoss));
  captor.rowers = numeric::roundTo16(Single::fromInt(captor.rowers) * (1.0_sg - rowerLoss));

  battle.state.grappleShipA[static_cast<std::size_t>(pair)] = 0;
  battle.state.grappleShipB[static_cast<std::size_t>(pair)] = 0;
  captor.grappled = 0;  // the captured ship's flag stays as it is
  toggleShipSprite(battle, f.weaker);
  awardPoints(rec, basePointsForLoss(rec, LossEvent::CapturedByBoarding, f.weaker),
              AwardMode::ToOpposingSide, f.weaker);
}

}  // namespace

void runBoardingPhase(Battle& battle) {
  suspendKeyEvents(battle.con);
  printMessage(battle.con, kStatusRow, {"Boarding phase....."});
  const record::BattleRecord& rec = battle.rec;
  // Earlier captures are seen by later pairs: a lost ship's pairs are skipped, a captor fights
  // on with its reduced crew.
  const int n = grappleEntriesInUse(battle.state);
  for (int i = 1; i <= n; ++i) {
    const int a = battle.state.grappleShipA[static_cast<std::size_t>(i)];
    const int b = battle.state.grappleShipB[static_cast<std::size_t>(i)];
    if (!record::isShipNumber(a) || !record::isShipNumber(b)) continue;
    if (shipOf(rec, a).strength < 1 || shipOf(rec, b).strength < 1) continue;
    const Fight fight = weighCrews(rec, a, b);
    const Single r1 = battle.random.drawSingle();
    const Single r2 = battle.random.drawSingle();
    if (captures(fight, r1, r2)) capture(battle, i, fight);
  }
  phaseDone(battle, TurnPhase::Boarding);
  enableKeyEvents(battle.con);
}

}  // namespace zod::battle
