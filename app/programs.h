#pragma once
// The three programs of the game, for the session loop.

#include "common/app/session.h"
#include "setup/setup_program.h"

namespace zod {

inline app::ProgramTable gamePrograms() {
  return app::ProgramTable{setup::runSetUp, nullptr, nullptr};
}

}  // namespace zod
