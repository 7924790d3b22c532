#pragma once
// Small pieces that the results program's screens share.

#include <string_view>

#include "common/console/console.h"

namespace zod::results {

// A silent tone of so many ticks and one of a tick: the speaker's way of pausing, which returns
// when the first has sounded.
void silentPause(console::Console& con, double ticks);

// A file that could not be read or written, told on the bottom row (cut to fit it).
void reportFileProblem(console::Console& con, std::string_view message);

}  // namespace zod::results
