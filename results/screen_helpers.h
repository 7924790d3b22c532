#pragma once
// Small pieces that the results program's screens share.

#include <string_view>

#include "common/console/console.h"

namespace zod::results {

// The colour the results program's headings and warnings are printed in.
inline constexpr int kLightRed = 12;

// A file that could not be read or written, told on the bottom row (cut to fit it).
void reportFileProblem(console::Console& con, std::string_view message);

}  // namespace zod::results
