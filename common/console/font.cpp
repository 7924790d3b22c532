// Placeholder: the font is being drawn.
#include "common/console/font.h"

namespace zod::console {

const std::array<Glyph, 256>& font8x8() {
  static const std::array<Glyph, 256> kFont{};
  return kFont;
}
char32_t cp437ToUnicode(std::uint8_t code) { return code >= 32 && code < 127 ? code : U'?'; }

}  // namespace zod::console
