#pragma once
// The spine of the battle program: start-up, the endless turn loop calling the phases in their
// fixed order, and the battle-end test.

#include "battle/core/battle.h"

namespace zod::battle {

// Start-up, then turns until the battle ends: returns never; BattleEnded is thrown once the
// results file is written, ProgramExit when the player aborts or the ship shapes cannot be read.
[[noreturn]] void runBattle(Battle& battle);

// Start-up steps 1 to 6 (screen, ship shapes, digit images, key handlers, view on ship 1).
void startBattle(Battle& battle);

// One turn: score line and computer captain, movement, boarding and ungrappling while ships are
// grappled, recovery.
void runTurn(Battle& battle);

// The last act of every recovery phase: when a side has no ship in play the final report runs
// (and never returns); otherwise row 23 is cleared and key events are enabled again.
void runBattleEndTest(Battle& battle);

}  // namespace zod::battle
