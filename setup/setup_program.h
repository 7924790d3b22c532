#pragma once
// kelmir, the set-up program: title, options, palette, scenario or campaign, deployment.

#include "common/app/session.h"

namespace zod::setup {

app::ProgramId runKelmir(app::Session& session);

}  // namespace zod::setup
