#pragma once
// sundavor, the results program: winner, campaign recap, high scores, "Play again? (y/n)".

#include "common/app/session.h"

namespace zod::results {

app::ProgramId runSundavor(app::Session& session);

}  // namespace zod::results
