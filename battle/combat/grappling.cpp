// The ungrappling phase: every listed pair drifts apart with a chance that grows with the speed of
// play, or is reported as still grappled; pairs no longer valid are dropped; the list is compacted.
#include "battle/combat/combat_values.h"
#include "battle/combat/grapple_list.h"
#include "battle/combat/phases.h"
#include "battle/core/key_groups.h"
#include "battle/core/tally_check.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"

namespace zod::battle {
namespace {

bool bothAfloat(const record::BattleRecord& rec, int a, int b) {
  return record::isShipNumber(a) && record::isShipNumber(b) && shipOf(rec, a).strength >= 1 &&
         shipOf(rec, b).strength >= 1;
}

// One entry: a void entry or one with a lost ship is dropped without a message (its surviving
// ship goes free); a valid one separates or stays. Flags are cleared per entry, not per ship.
void testEntry(Battle& battle, std::size_t i) {
  BattleState& state = battle.state;
  const int a = state.grappleShipA[i];
  const int b = state.grappleShipB[i];
  bool release = true;
  if (bothAfloat(battle.rec, a, b)) {
    using namespace numeric::literals;
    release =
        battle.random.drawSingle() * 20.0_sg < numeric::Single::fromInt(battle.rec.speedOfPlay + 2);
    if (release) {
      printMessage(battle.con, kMessageRow, {a, "and", b, "are separated."});
    } else {
      printMessage(battle.con, kMessageRow, {"ships", a, "and", b, "are grappled"});
    }
  }
  if (release) {
    if (record::isShipNumber(a)) shipOf(battle.rec, a).grappled = 0;
    if (record::isShipNumber(b)) shipOf(battle.rec, b).grappled = 0;
    state.grappleShipA[i] = 0;
  }
  pauseBriefly(battle);
  pauseBriefly(battle);
}

}  // namespace

void runUngrapplingPhase(Battle& battle) {
  suspendKeyEvents(battle.con);
  BattleState& state = battle.state;
  if (state.grapplePairCount >= 1) {
    printMessage(battle.con, kStatusRow, {"Ungrappling phase....."});
    const int n = grappleEntriesInUse(state);
    for (int i = 1; i <= n; ++i) testEntry(battle, static_cast<std::size_t>(i));
    compactGrappleList(state);
    // Twice the entries: a ship listed twice counts twice.
    if (state.grapplePairCount > 0) {
      printMessage(battle.con, kMessageRow,
                   {2 * state.grapplePairCount, "ships are still grappled."});
    } else {
      printMessage(battle.con, kMessageRow, {"All ships now free."});
    }
    pauseBriefly(battle);
    pauseBriefly(battle);
  }
  phaseDone(battle, TurnPhase::Ungrappling);
  enableKeyEvents(battle.con);
}

}  // namespace zod::battle
