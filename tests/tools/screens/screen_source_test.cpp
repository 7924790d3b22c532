// The screen source parser: what a well-formed source gives, and a clear message naming the line
// for every kind of malformed one.
#include "tools/screens/screen_source.h"

#include "common/console/code_page_437.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zod::files {
namespace {

// A source in its parts; text() lays them out with the header on lines 1 to 4, the screen block
// on lines 5 to 31 (rows on 6 to 30) and the colour block on lines 32 to 58 (rows on 33 to 57).
struct Source {
  // The header has to keep four lines, or every line number expected below moves. White on black
  // packs to 0x0F and 14 on 1 to 0x1E, the background in the high four bits.
  std::vector<std::string> header = {"# a test screen", "colour w white black", "colour t 14 1",
                                     "default w"};
  // Parentheses, not braces: 25 empty rows, which the parser pads with blanks. A test fills in
  // just the rows it looks at.
  std::vector<std::string> screen = std::vector<std::string>(25);
  std::vector<std::string> colours = std::vector<std::string>(25);

  // Nothing is checked or padded here, so a block with a row too few or too many shifts all lines
  // after it, and the expected numbers in the malformed cases count on that.
  std::string text() const {
    std::string out;
    for (const auto& line : header) out += line + "\n";
    out += "screen\n";
    for (const auto& line : screen) out += line + "\n";
    out += "end\ncolours\n";
    for (const auto& line : colours) out += line + "\n";
    out += "end\n";
    return out;
  }
};

// Rows and columns count from 1, as on the screen, and each cell takes two bytes. Row 25, column
// 40 gives (24 * 40 + 39) * 2 = 1998, the last character byte. at() throws when a failed parse
// left the cells empty.
std::uint8_t character(const ScreenSource& s, int row, int column) {
  return s.cells.at(static_cast<std::size_t>(((row - 1) * 40 + column - 1) * 2));
}
// The attribute is the byte after its character, so the last one is at 1999.
std::uint8_t attribute(const ScreenSource& s, int row, int column) {
  return s.cells.at(static_cast<std::size_t>(((row - 1) * 40 + column - 1) * 2 + 1));
}

// Columns count characters, not UTF-8 bytes: the box corner at column 4 of row 1 is preceded by
// three characters of three bytes each. The expected values are code page 437 codes.
TEST(ScreenSource, TextAndColoursBecomeCharacterAndAttributePairs) {
  Source src;
  src.screen[0] = "╔══╗ Z O D !";
  src.screen[1] = "║▒►║ ≈ é ·";
  src.screen[24] = std::string(40, 'x');
  src.colours[0] = "tttt";
  src.colours[1] = " t";
  const ScreenSource s = parseScreenSource(src.text());
  // Fatal, because the cells are empty after an error and the lookups below would throw.
  ASSERT_EQ(s.error, "");
  // 25 rows of 40 cells at two bytes each.
  ASSERT_EQ(s.cells.size(), 2000u);
  EXPECT_EQ(character(s, 1, 1), 0xC9);
  EXPECT_EQ(character(s, 1, 2), 0xCD);
  EXPECT_EQ(character(s, 1, 4), 0xBB);
  EXPECT_EQ(character(s, 1, 6), 'Z');
  EXPECT_EQ(character(s, 2, 1), 0xBA);
  EXPECT_EQ(character(s, 2, 2), 177);  // the shade of the fleet bars
  EXPECT_EQ(character(s, 2, 3), 0x10);
  EXPECT_EQ(character(s, 2, 6), 0xF7);
  EXPECT_EQ(character(s, 2, 8), 0x82);
  EXPECT_EQ(character(s, 2, 10), 0xFA);
  EXPECT_EQ(character(s, 25, 40), 'x');
  // Short and empty rows end in blanks of the default colour.
  EXPECT_EQ(character(s, 1, 13), ' ');
  EXPECT_EQ(character(s, 12, 1), ' ');
  EXPECT_EQ(attribute(s, 1, 4), 0x1E);  // yellow on blue, given by number
  EXPECT_EQ(attribute(s, 1, 5), 0x0F);  // past the end of the colour row: the default
  EXPECT_EQ(attribute(s, 2, 1), 0x0F);  // a blank key: the default
  EXPECT_EQ(attribute(s, 2, 2), 0x1E);
  EXPECT_EQ(attribute(s, 25, 40), 0x0F);
}

// The header still has four lines, the first one blank, so screen row 4 is where the other tests
// have it. Blanks around the default line are ignored.
TEST(ScreenSource, AcceptsCrlfAByteOrderMarkCommentsAndColourNames) {
  Source src;
  src.header = {"", "# comment", "colour a lightmagenta brown", "  default a  "};
  src.screen[3] = "abc";
  std::string text = src.text();
  // The byte order mark comes before everything, so it must be skipped before the first line is
  // judged.
  std::string crlf = "\xEF\xBB\xBF";
  // Every line end in the source becomes CRLF, including those of the empty rows, which must still
  // count as empty.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const ScreenSource s = parseScreenSource(crlf);
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(character(s, 4, 3), 'c');
  EXPECT_EQ(character(s, 4, 4), ' ');  // the line end's CR is no character
  // Light magenta is 13 and brown 6, which gives 0x6D.
  EXPECT_EQ(attribute(s, 4, 1), 0x6D);
}

// Covers letters, shades, arrows and the two ends of the upper range. Control characters such as
// NUL and tab give -1 like the euro sign, which has no place in the code page, so a source cannot
// smuggle them in as glyphs.
TEST(ScreenSource, MapsCodePage437BothWays) {
  EXPECT_EQ(console::cp437FromUnicode(U'A'), 'A');
  EXPECT_EQ(console::cp437FromUnicode(U'\u2592'), 177);
  EXPECT_EQ(console::cp437FromUnicode(U'\u2191'), 24);  // the arrows 24 to 27
  EXPECT_EQ(console::cp437FromUnicode(U'\u2190'), 27);
  EXPECT_EQ(console::cp437FromUnicode(U'\u2302'), 127);
  EXPECT_EQ(console::cp437FromUnicode(U'\u00A0'), 255);
  EXPECT_EQ(console::cp437FromUnicode(U'\0'), -1);
  EXPECT_EQ(console::cp437FromUnicode(U'\t'), -1);
  EXPECT_EQ(console::cp437FromUnicode(U'\u20AC'), -1);
}

// One way to break a good source. The name becomes part of the test's name, spoil edits the parts
// before text() joins them, and error is the entire expected message, compared for equality.
struct Malformed {
  const char* name;
  std::function<void(Source&)> spoil;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) {
  *os << m.name;
}

const Malformed kMalformed[] = {
    {"ScreenRowMissing", [](Source& s) { s.screen.pop_back(); },
     "line 30: the screen block has 24 rows, it needs 25"},
    {"ScreenRowTooMany", [](Source& s) { s.screen.push_back(""); },
     "line 32: the screen block has 26 rows, it needs 25"},
    {"ColourRowMissing", [](Source& s) { s.colours.pop_back(); },
     "line 57: the colours block has 24 rows, it needs 25"},
    {"ScreenRowTooLong", [](Source& s) { s.screen[2] = std::string(38, '-') + "═══"; },
     "line 8: the row has 41 characters, at most 40 fit"},
    {"ColourRowTooLong", [](Source& s) { s.colours[4] = std::string(41, 'w'); },
     "line 37: the row has 41 keys, at most 40 fit"},
    {"CharacterOutsideCodePage437", [](Source& s) { s.screen[1] = "ab€"; },
     "line 7, column 3: U+20AC has no code page 437 form"},
    {"Tab", [](Source& s) { s.screen[0] = "\tx"; },
     "line 6, column 1: U+0009 has no code page 437 form"},
    {"BadUtf8", [](Source& s) { s.screen[5] = "abc\xC3"; }, "line 11, column 4: not valid UTF-8"},
    {"OverlongUtf8", [](Source& s) { s.screen[5] = "\xC0\xA0"; },
     "line 11, column 1: not valid UTF-8"},
    {"UnknownLegendKey", [](Source& s) { s.colours[2] = "wwtz"; },
     "line 35, column 4: unknown legend key \"z\""},
    {"NonAsciiLegendKey", [](Source& s) { s.colours[2] = "ww▒"; },
     "line 35, column 3: legend keys are ASCII characters"},
    {"BrightBackground", [](Source& s) { s.header[2] = "colour t yellow lightblue"; },
     "line 3: background \"lightblue\" would blink (blinking is on): use 0 to 7"},
    {"BrightBackgroundByNumber", [](Source& s) { s.header[2] = "colour t 14 9"; },
     "line 3: background \"9\" would blink (blinking is on): use 0 to 7"},
    {"UnknownColour", [](Source& s) { s.header[2] = "colour t purple black"; },
     "line 3: unknown colour \"purple\": give 0 to 15 or a colour name"},
    {"ColourOutOfRange", [](Source& s) { s.header[2] = "colour t 16 0"; },
     "line 3: unknown colour \"16\": give 0 to 15 or a colour name"},
    {"ColourLineShort", [](Source& s) { s.header[2] = "colour t yellow"; },
     "line 3: colour needs a key, a foreground and a background"},
    {"LongLegendKey", [](Source& s) { s.header[2] = "colour tt yellow blue"; },
     "line 3: the key \"tt\" must be one printable character other than a blank"},
    {"KeyGivenTwice", [](Source& s) { s.header[2] = "colour w yellow blue"; },
     "line 3: the key \"w\" is given twice"},
    {"DefaultWithoutColour", [](Source& s) { s.header[3] = "default q"; },
     "line 4: the default key \"q\" has no colour line"},
    {"BlankKeyWithoutDefault", [](Source& s) { s.header[3] = "# no default"; },
     "line 33, column 1: a blank or missing key needs a \"default\" line"},
    {"SecondDefault", [](Source& s) { s.header[0] = "default t"; },
     "line 4: a second default line"},
    {"UnknownLine", [](Source& s) { s.header[0] = "colors"; }, "line 1: unknown line \"colors\""},
};

// Each case spoils one thing of a good source; the parser names the line and gives no cells.
class MalformedSource : public ::testing::TestWithParam<Malformed> {};

// Equality also pins the wording and the column, and the empty cells show that no half-read screen
// is handed out.
TEST_P(MalformedSource, IsRefusedWithTheLineNamed) {
  Source src;
  GetParam().spoil(src);
  const ScreenSource s = parseScreenSource(src.text());
  EXPECT_EQ(s.error, GetParam().error);
  EXPECT_TRUE(s.cells.empty());
}

// GoogleTest wants these names unique and made of letters and digits, so a new case needs a name
// without blanks or dashes.
INSTANTIATE_TEST_SUITE_P(All, MalformedSource, ::testing::ValuesIn(kMalformed),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ScreenSource, MissingBlocksAreNamed) {
  EXPECT_EQ(parseScreenSource("").error, "line 1: the file ends without a screen block");
  Source src;
  std::string text = src.text();
  text = text.substr(0, text.find("colours\n"));
  EXPECT_EQ(parseScreenSource(text).error, "line 31: the file ends without a colours block");
  EXPECT_EQ(parseScreenSource("colour w 7 0\ndefault w\nscreen\nrow one\nrow two\n").error,
            "line 3: the screen block begun here has no \"end\" line");
}

TEST(ScreenSource, SecondBlockIsRefused) {
  Source src;
  const std::string text = src.text() + "screen\n";
  EXPECT_EQ(parseScreenSource(text).error, "line 59: a second screen block");
}

}  // namespace
}  // namespace zod::files
