// The font's readable source, as the tool that builds the font reads it.
#include "tools/font/font_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zod::console {
namespace {

// Each row is one byte with the leftmost cell as the high bit: "#......#" is 1000 0001, so 0x81,
// and ".......#" is 0x01. The second glyph also shows that the text after the code may be left out
// and that CRLF line ends are accepted.
TEST(FontSource, ReadsGlyphsCommentsAndBlankCodes) {
  const std::string text =
      "# a comment\n"
      "\n"
      "glyph 65 A\n"
      "#......#\n.#....#.\n..#..#..\n...##...\n...##...\n..#..#..\n.#....#.\n#......#\n"
      "glyph 1\r\n"
      "########\r\n........\r\n........\r\n........\r\n........\r\n........\r\n........\r\n.......#"
      "\r\n";
  std::array<Glyph, 256> glyphs{};
  std::string error;
  ASSERT_TRUE(parseFontSource(text, glyphs, error)) << error;
  EXPECT_EQ(glyphs[65], (Glyph{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}));
  EXPECT_EQ(glyphs[1], (Glyph{0xFF, 0, 0, 0, 0, 0, 0, 0x01}));
  EXPECT_EQ(glyphs[66], Glyph{});  // not listed: blank
}

struct BadSource {
  const char* name;
  std::string text;
  const char* message;  // a part of the error
};

TEST(FontSource, AMalformedSourceIsRefusedNamingTheLine) {
  const std::string rows7 =
      "........\n........\n........\n........\n........\n........\n........\n";
  const BadSource cases[] = {
      {"short row", "glyph 65\n" + rows7 + ".......\n", "line 9: row 8 of glyph 65"},
      {"wrong cell", "glyph 65\n" + rows7 + "...x....\n", "line 9:"},
      {"ends early", "glyph 66\n........\n", "line 2: glyph 66 ends after 1 of its 8 rows"},
      {"blank line inside", "glyph 67\n....\n\n", "line 2:"},
      {"code too large", "\nglyph 256\n", "line 2: a glyph header needs a code from 0 to 255"},
      {"no code", "glyph\n", "line 1:"},
      {"code with junk", "glyph 6x\n", "line 1:"},
      {"twice", "glyph 9\n" + rows7 + "........\nglyph 9\n", "line 10: glyph 9 is defined twice"},
      {"stray text", "hello\n", "line 1: expected \"glyph CODE\""},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so no glyph or message carries over from the one before.
    std::array<Glyph, 256> glyphs{};
    std::string error;
    EXPECT_FALSE(parseFontSource(c.text, glyphs, error)) << c.name;
    // Only a part has to match; the failure output shows the whole message.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace zod::console
