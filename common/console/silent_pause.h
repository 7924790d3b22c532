#pragma once
// The speaker's way of pausing: a silent tone of so many ticks and one of a tick, which returns
// when the first has sounded (a tone waits for the one before it).

#include "common/console/console.h"

namespace zod::console {

void silentPause(Console& con, double ticks);

}  // namespace zod::console
