#pragma once
// What differs between the picture on show and the next one, so that the window redraws only
// that: a blinking cursor changes one character cell, an animation a sprite or two.

#include <vector>

#include "common/platform/platform.h"

namespace zod::platform {

// Makes shown equal to next and returns the areas that changed: empty when nothing did, the whole
// picture when its size did. Each area is a band of consecutive changed rows, as wide as the
// changes in it; a picture changed in many places comes back as one area around them all.
std::vector<PixelRect> takeChanges(Frame& shown, const Frame& next);
// The same where next is known to differ from shown only within `within` (of the same size).
std::vector<PixelRect> takeChanges(Frame& shown, const Frame& next, const PixelRect& within);

}  // namespace zod::platform
