#pragma once
// The 8 x 8 font of the PC character set (code page 437), built from data/font/cp437.txt.

#include <array>
#include <cstdint>

#include "common/console/code_page_437.h"

namespace zod::console {

// Row r of glyph c, the leftmost pixel in the high bit.
using Glyph = std::array<std::uint8_t, 8>;
const std::array<Glyph, 256>& font8x8();

}  // namespace zod::console
