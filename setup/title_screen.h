#pragma once
// The animated title: oars sweeping beside a galley until a key is pressed; F1 leaves at once.

#include "common/console/console.h"

namespace zod::setup {

// Count of one animation delay: the swept-back stroke lasts one, the forward stroke three.
inline constexpr int kDelayUnit = 250;

// Draws the title picture and animates it until a key is found waiting at the end of a stroke,
// or F1 is pressed (at any moment). Leaves F1 disarmed: it has no other use in set-up.
void runTitle(console::Console& con);

}  // namespace zod::setup
