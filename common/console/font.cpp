/*
 * Hands out the shared glyph table by reference, without copying it.
 */
#include "common/console/font.h"

#include "common/console/font_data.h"

namespace zod::console {

const std::array<Glyph, 256>& font8x8() {
  return kFontGlyphs;
}

}  // namespace zod::console
