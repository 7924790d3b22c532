#pragma once
// velcora, the battle program: from the record set-up handed over (or a saved record file) to the
// results file.

#include "common/app/session.h"

namespace zod::battle {

// The record file set-up saves in the game directory for every battle it hands over.
inline constexpr const char* kSavedRecordName = "battle.rec";

app::ProgramId runVelcora(app::Session& session);

}  // namespace zod::battle
