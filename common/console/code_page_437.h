#pragma once
// The PC character set (code page 437) and the Unicode characters it shows.

#include <cstdint>

namespace zod::console {

// The Unicode character that code page 437 shows for a byte (code 0 shows a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The code (1..255) that shows the character, or -1 when code page 437 has none.
int cp437FromUnicode(char32_t c);

}  // namespace zod::console
