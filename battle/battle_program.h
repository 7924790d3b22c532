#pragma once
// velcora, the battle program: from the record set-up handed over (or a saved record file) to the
// results file.

#include "common/app/session.h"

namespace zod::battle {

app::ProgramId runVelcora(app::Session& session);

}  // namespace zod::battle
