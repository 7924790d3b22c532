#pragma once
// The glyph table generated at build time from data/font/cp437.txt by tools/make_font.

#include <array>

#include "common/console/font.h"

namespace zod::console {

extern const std::array<Glyph, 256> kFontGlyphs;

}  // namespace zod::console
