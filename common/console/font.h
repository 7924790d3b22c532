#pragma once
// The 8 x 8 font of the PC character set (code page 437), built from data/font/cp437.txt.

#include <array>
#include <cstdint>

namespace zod::console {

// Row r of glyph c, the leftmost pixel in the high bit.
using Glyph = std::array<std::uint8_t, 8>;
const std::array<Glyph, 256>& font8x8();

// The Unicode character that code page 437 shows for a byte (for text dumps).
char32_t cp437ToUnicode(std::uint8_t code);

}  // namespace zod::console
