#pragma once
// Pixel rows written as ASCII art in the tests: '.' is 0, a digit is that pixel value.

#include <string>
#include <vector>

#include "battle/display/ship_shapes.h"

namespace zod::battle {

PixelRows fromArt(const std::vector<std::string>& art);

}  // namespace zod::battle
