#pragma once
// The readable source of the font (data/font/cp437.txt): a line "glyph CODE [reminder]" per glyph,
// then eight rows of eight cells, '#' lit and '.' dark. Lines starting with '#' between glyphs and
// empty lines are comments. Used by the build tool that turns the source into C++.

#include <array>
#include <string>
#include <string_view>

#include "common/console/font.h"

namespace zod::console {

// Reads the whole source; codes not listed stay blank. On a fault returns false with a message
// that names the line ("line 12: ...") and leaves out partly filled.
bool parseFontSource(std::string_view text, std::array<Glyph, 256>& out, std::string& error);

}  // namespace zod::console
