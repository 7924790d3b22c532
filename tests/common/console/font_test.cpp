// The font: its readable source, the characters the game needs, and the code page mapping.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/console/font.h"
#include "tools/font/font_source.h"

namespace zod::console {
namespace {

bool blank(const Glyph& g) {
  for (const std::uint8_t row : g) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Font, TheBuiltFontIsTheSourceInTheRepository) {
  std::ifstream in(std::string(ZOD_SOURCE_DIR) + "/data/font/cp437.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::array<Glyph, 256> glyphs{};
  std::string error;
  // The parser fills all 256 glyphs, and the comparison below takes them as one array, so an edit
  // to the text that has not reached the built table fails here, as does the reverse.
  ASSERT_TRUE(parseFontSource(text, glyphs, error)) << error;
  EXPECT_EQ(glyphs, font8x8());
}

TEST(Font, EveryCharacterTheGameUsesHasAGlyph) {
  std::vector<int> codes;
  for (int c = 33; c <= 126; ++c) codes.push_back(c);
  for (int c = 24; c <= 27; ++c) codes.push_back(c);    // arrows
  for (int c = 176; c <= 178; ++c) codes.push_back(c);  // shades
  for (int c = 179; c <= 223; ++c) codes.push_back(c);  // box drawing and blocks
  for (const int c : codes) EXPECT_FALSE(blank(font8x8()[static_cast<std::size_t>(c)])) << c;
  EXPECT_TRUE(blank(font8x8()[' ']));
  EXPECT_TRUE(blank(font8x8()[0]));
}

TEST(Font, ShapesThatCanBeCheckedByCounting) {
  const auto& f = font8x8();
  EXPECT_EQ(f[219], (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(f[220], (Glyph{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  // A glyph lists its rows from the top, so the upper half block has its four full rows first. In
  // a row the highest bit is the leftmost pixel, which makes 0xF0 the left half.
  EXPECT_EQ(f[223], (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(f[221], (Glyph{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
  EXPECT_EQ(f[222], (Glyph{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}));
  // The shades grow darker: light, medium, dark.
  auto lit = [](const Glyph& g) {
    int n = 0;
    for (const std::uint8_t row : g) n += std::popcount(row);
    return n;
  };
  EXPECT_LT(lit(f[176]), lit(f[177]));
  EXPECT_LT(lit(f[177]), lit(f[178]));
  // A full cell has 8 times 8 = 64 lit pixels, so even the darkest shade must leave a gap and stay
  // distinct from the solid block.
  EXPECT_LT(lit(f[178]), 64);
}

// Box-drawing characters must reach exactly the cell edges their lines go to, or frames break up.
// Each entry: the arms up, down, left, right (0 none, 1 single, 2 double) of codes 179..218.
TEST(Font, BoxDrawingLinesMeetTheEdgesTheyLeadTo) {
  // The index is the code minus 179. Code 201 is entry 22, "0202": a double arm down and a double
  // arm right, the top left corner of a double frame.
  static constexpr const char* kArms[40] = {
      "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",
      "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",
      "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",
      "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101"};
  const auto& f = font8x8();
  for (int code = 179; code <= 218; ++code) {
    const Glyph& g = f[static_cast<std::size_t>(code)];
    const char* arms = kArms[code - 179];
    // Lit pixels on each edge, as a count of separate lines crossing it.
    auto lines = [](std::uint8_t edge) {
      int n = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // Counts runs of set bits, each at its highest bit: 0x18 is one thick line, 0x14 is two
        // separate ones. Bit 7 has no higher neighbour to test, so a run that reaches it is
        // counted there.
        if ((edge & (1 << bit)) != 0 && (bit == 7 || (edge & (1 << (bit + 1))) == 0)) ++n;
      }
      return n;
    };
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    for (int y = 0; y < 8; ++y) {
      // Turns the pixel column at each side into a byte, with bit y standing for row y, so that
      // the same run counter serves the vertical edges as well as the top and bottom rows.
      if ((g[static_cast<std::size_t>(y)] & 0x80) != 0) left |= static_cast<std::uint8_t>(1 << y);
      if ((g[static_cast<std::size_t>(y)] & 0x01) != 0) right |= static_cast<std::uint8_t>(1 << y);
    }
    EXPECT_EQ(lines(g[0]), arms[0] - '0') << code << " top";
    EXPECT_EQ(lines(g[7]), arms[1] - '0') << code << " bottom";
    EXPECT_EQ(lines(left), arms[2] - '0') << code << " left";
    EXPECT_EQ(lines(right), arms[3] - '0') << code << " right";
  }
}

TEST(CodePage, EveryCodeMapsToItsOwnCharacter) {
  struct Case {
    std::uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {{0, U' '},        {1, U'\u263A'},   {24, U'\u2191'},  {27, U'\u2190'},
                        {65, U'A'},       {127, U'\u2302'}, {128, U'\u00C7'}, {176, U'\u2591'},
                        {179, U'\u2502'}, {201, U'\u2554'}, {219, U'\u2588'}, {223, U'\u2580'},
                        {227, U'\u03C0'}, {254, U'\u25A0'}, {255, U'\u00A0'}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.unicode) << int{c.code};
  std::set<char32_t> seen;
  // Starts at 1 because code 0 maps to the same space as code 32. With 255 codes inserted, a set
  // of 255 means that no two of them share a character.
  for (int code = 1; code < 256; ++code)
    seen.insert(cp437ToUnicode(static_cast<std::uint8_t>(code)));
  EXPECT_EQ(seen.size(), 255u);  // only code 0 shares the blank with code 32
}

}  // namespace
}  // namespace zod::console
