#pragma once
// Before the title: a battle the last run left unfinished is offered again.

#include "common/app/session.h"

namespace zod::setup {

// Asks "Continue the interrupted battle? (y/n)" when the game directory holds the journal of an
// unfinished battle. Yes: true, with session.resumed set for the battle program. No: the journal
// is deleted. A journal that is damaged or not the game's own is refused with a message and set
// aside under another name. Returns false whenever the game goes on to the title.
bool offerInterruptedBattle(app::Session& session);

}  // namespace zod::setup
