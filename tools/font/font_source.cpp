/*
 * Parses the font's text source line by line into 256 glyph bitmaps. The parser has two states,
 * held in code: between glyphs it takes comments, empty lines and headers, and after a header it
 * takes exactly eight rows. The first fault ends the parse with a message naming its line.
 */
#include "tools/font/font_source.h"

#include <charconv>

namespace zod::console {
namespace {

// Returns false so that callers can report and leave in one statement.
bool fail(std::string& error, int line, const std::string& what) {
  error = "line " + std::to_string(line) + ": " + what;
  return false;
}

// Drops the '\r' of Windows line ends as well as trailing blanks; leading blanks stay and make a
// line invalid.
std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// "glyph 65 A" gives 65; -1 when the line is not a glyph header.
int headerCode(std::string_view line, bool& malformed) {
  malformed = false;
  constexpr std::string_view kKeyword = "glyph";
  if (line.substr(0, kKeyword.size()) != kKeyword) return -1;
  std::string_view rest = line.substr(kKeyword.size());
  // Catches a bare "glyph" and words such as "glyphs".
  if (rest.empty() || rest.front() != ' ') {
    malformed = true;
    return -1;
  }
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  int code = -1;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
  // The end test comes first so that *end is not read past the text. "65 A" passes, "65A" does
  // not.
  const bool endsWell = end == rest.data() + rest.size() || *end == ' ';
  if (ec != std::errc{} || !endsWell || code < 0 || code > 255) {
    malformed = true;
    return -1;
  }
  return code;
}

}  // namespace

bool parseFontSource(std::string_view text, std::array<Glyph, 256>& out, std::string& error) {
  out = {};
  std::array<bool, 256> seen{};
  int lineNumber = 0;
  int code = -1;  // the glyph whose rows are being read
  int row = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimEnd(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNumber;

    // Must precede the comment test: inside a glyph, a leading '#' is a lit cell and an empty line
    // is a fault.
    if (code >= 0) {
      if (line.size() != 8 || line.find_first_not_of(".#") != std::string_view::npos) {
        return fail(error, lineNumber,
                    "row " + std::to_string(row + 1) + " of glyph " + std::to_string(code) +
                        " must be 8 cells of '.' or '#', found \"" + std::string(line) + "\"");
      }
      std::uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        // The leftmost cell is the highest bit: ".#....#." gives 0x40 | 0x02 = 0x42.
        if (line[static_cast<std::size_t>(x)] == '#') bits |= static_cast<std::uint8_t>(0x80 >> x);
      }
      out[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] = bits;
      if (++row == 8) code = -1;
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    bool malformed = false;
    const int header = headerCode(line, malformed);
    if (header < 0) {
      return fail(error, lineNumber,
                  malformed
                      ? "a glyph header needs a code from 0 to 255: \"" + std::string(line) + "\""
                      : "expected \"glyph CODE\", found \"" + std::string(line) + "\"");
    }
    // Tracked apart from out, since a glyph defined as blank looks like an undefined one.
    if (seen[static_cast<std::size_t>(header)]) {
      return fail(error, lineNumber, "glyph " + std::to_string(header) + " is defined twice");
    }
    seen[static_cast<std::size_t>(header)] = true;
    code = header;
    row = 0;
  }
  // The text ended inside a glyph, so lineNumber is its last line.
  if (code >= 0) {
    return fail(
        error, lineNumber,
        "glyph " + std::to_string(code) + " ends after " + std::to_string(row) + " of its 8 rows");
  }
  return true;
}

}  // namespace zod::console
