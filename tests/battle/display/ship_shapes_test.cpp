// The ship-shape file: the shipped sprites, the reader's checks on garbled files, and the
// captured-image encoding that the shape tool and the reader share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/display/ship_shapes.h"
#include "common/console/graphics.h"
#include "common/console/screen.h"
#include "tests/battle/display/art_support.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

// The sprite offsets the set-up program puts in the battle record: from a ship's position to the
// top-left corner of its sprite, by heading.
constexpr std::array<int, 7> kOffsetX{0, -7, -6, -6, -13, -4, -4};
// Entry 0 in both offset tables is filler, because headings run from 1 to 6 and index the tables
// directly.
constexpr std::array<int, 7> kOffsetY{0, -7, -9, -8, -7, -8, -4};
// Distance in map units from a ship's position to its ram. The ram test allows 1 unit either way,
// so 6 to 8 passes.
constexpr double kBowAhead = 7.0;

// The file is loaded on the first call and the same object is returned from then on, so a load
// failure is reported in whichever test asks first. EXPECT is used because GoogleTest's ASSERT
// macros need a function that returns void, and this one must return the shapes.
const ShipShapes& shippedShapes() {
  static const ShipShapes shapes = [] {
    ShipShapes loaded;
    std::string error;
    EXPECT_TRUE(loadShipShapes(std::string(ZOD_BUILD_DATA_DIR) + "/bireme.shp", loaded, error))
        << error;
    return loaded;
  }();
  return shapes;
}

// A failed decode is recorded as a test failure but still returns rows, so callers that index
// rows[0] must first check that there is one.
PixelRows shippedPixels(int side, int heading) {
  PixelRows rows;
  EXPECT_TRUE(decodeImage(
      shippedShapes().image[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)],
      rows));
  return rows;
}

// ---- The shipped sprites -------------------------------------------------------------------

struct Sprite {
  // The side number does double duty: it picks the fleet's images and is also the pixel value
  // those images must be drawn in.
  int side;
  int heading;
};

// GoogleTest finds this by argument-dependent lookup when it describes a failing parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const Sprite& sprite, std::ostream* out) {
  *out << fleetName(sprite.side) << " heading " << sprite.heading;
}

// Test names must be unique and may not contain spaces, so this joins fleet and heading without
// the spaces that PrintTo uses.
std::string spriteName(const ::testing::TestParamInfo<Sprite>& info) {
  return std::string(fleetName(info.param.side)) + "Heading" + std::to_string(info.param.heading);
}

// Counting from kAthens to kSparta relies on the two side numbers being adjacent. Two sides by six
// headings give the twelve parameters.
std::vector<Sprite> allSprites() {
  std::vector<Sprite> sprites;
  for (int side = kAthens; side <= kSparta; ++side) {
    for (int heading = 1; heading <= 6; ++heading) sprites.push_back({side, heading});
  }
  return sprites;
}

// Each test on this fixture runs once per sprite, so a failure names the fleet and heading at
// fault.
class ShippedSprite : public ::testing::TestWithParam<Sprite> {};

// Checks the stored size and the decoded size separately, since an image can carry padding words
// after its pixels and still decode to a small picture.
TEST_P(ShippedSprite, FitsItsSizeTableAndUsesOnlyItsFleetsColour) {
  const auto [side, heading] = GetParam();
  const console::CapturedImage& image =
      shippedShapes().image[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
  // The first two words are the width in bits and the height, so anything shorter has no complete
  // header.
  ASSERT_GE(image.size(), 2U);
  // The table holds the highest word index, not the number of words, hence the 1 taken off. A
  // limit of 54 admits 55 words, numbered 0 to 54.
  EXPECT_LE(static_cast<int>(image.size()) - 1,
            kMaxLastWordIndex[static_cast<std::size_t>(heading)]);
  const PixelRows rows = shippedPixels(side, heading);
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(static_cast<int>(rows.size()), kSpriteHeight[static_cast<std::size_t>(heading)]);
  EXPECT_LE(static_cast<int>(rows[0].size()), kSpriteWidth[static_cast<std::size_t>(heading)]);
  int drawn = 0;
  for (const auto& row : rows) {
    for (const std::uint8_t value : row) {
      // The braces turn the byte into an int so that the message shows a number; a uint8_t would
      // be streamed as a character.
      EXPECT_TRUE(value == 0 || value == side) << "pixel value " << int{value};
      drawn += value != 0 ? 1 : 0;
    }
  }
  EXPECT_GE(drawn, 20) << "too few pixels to show a ship";
}

// The pixel farthest ahead along the heading is the ram: about 7 units ahead of the ship's
// position and close to the line through it, so the sprite shows where the bow strikes.
TEST_P(ShippedSprite, RamPointsAlongTheHeadingAtTheBow) {
  const auto [side, heading] = GetParam();
  const PixelRows rows = shippedPixels(side, heading);
  // Heading 1 points right, and each further heading turns 60 degrees anticlockwise as seen on the
  // screen: heading 2 is 60 degrees, heading 4 is 180 and points left.
  const double angle = (heading - 1) * 60.0 * 3.14159265358979 / 180.0;
  const double aheadX = std::cos(angle);
  // Negated because y grows downwards on the map. Heading 2 gives about (0.5, -0.87), which is up
  // and to the right.
  const double aheadY = -std::sin(angle);
  // The starting values lie far outside any distance a 20 by 10 sprite can give, so the first
  // drawn pixel replaces both extremes.
  double bestAhead = -100.0;
  double bestAside = 0.0;
  double lastAstern = 100.0;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] == 0) continue;
      // The pixel relative to the ship's position, in map units.
      const double dx = static_cast<double>(x) + kOffsetX[static_cast<std::size_t>(heading)];
      const double dy = static_cast<double>(y) + kOffsetY[static_cast<std::size_t>(heading)];
      // The dot product with the unit heading vector is the distance ahead of the ship, negative
      // when astern. For heading 1 a pixel in column 14 has dx = 14 - 7 = 7 and so lies 7 units
      // ahead.
      const double ahead = dx * aheadX + dy * aheadY;
      // Strictly greater, so among pixels equally far ahead the first in row order supplies the
      // sideways distance.
      if (ahead > bestAhead) {
        bestAhead = ahead;
        // Projection on the heading vector turned by a quarter circle, which gives the distance
        // from the line through the ship. For heading 1 it is simply dy.
        bestAside = dx * -aheadY + dy * aheadX;
      }
      // Tracks the smallest distance ahead, which is the stern end of the hull.
      lastAstern = std::min(lastAstern, ahead);
    }
  }
  EXPECT_NEAR(bestAhead, kBowAhead, 1.0);
  EXPECT_LE(std::abs(bestAside), 1.0);
  EXPECT_LE(lastAstern, -4.0) << "the hull should reach well behind the ship's position";
}

// Draws the captured image on a fresh screen and compares every sprite pixel, blank ones included,
// with the decoder's result. This ties the decoder's reading of the format to that of placeImage.
TEST_P(ShippedSprite, PlacesOnTheScreenAsItsPixels) {
  const auto [side, heading] = GetParam();
  const console::CapturedImage& image =
      shippedShapes().image[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
  const PixelRows rows = shippedPixels(side, heading);
  console::ScreenState screen;
  constexpr int kX = 150;
  constexpr int kY = 90;
  ASSERT_EQ(console::placeImage(screen, image, kX, kY), 0);
  bool anyDrawn = false;
  // Searches the whole screen before comparing positions, so that a sprite which drew nothing is
  // told apart from one drawn in the wrong place. Both loop conditions test anyDrawn, so the
  // search ends at the first lit pixel.
  for (int y = 0; y < console::kGraphicsHeight && !anyDrawn; ++y) {
    for (int x = 0; x < console::kGraphicsWidth && !anyDrawn; ++x) {
      anyDrawn = console::readPixel(screen, x, y) != 0;
    }
  }
  ASSERT_TRUE(anyDrawn) << "placing the sprite drew nothing";
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      EXPECT_EQ(console::readPixel(screen, kX + static_cast<int>(x), kY + static_cast<int>(y)),
                rows[y][x])
          << "at sprite pixel " << x << "," << y;
    }
  }
}

// Three test bodies over twelve sprites make 36 tests.
INSTANTIATE_TEST_SUITE_P(AllTwelve, ShippedSprite, ::testing::ValuesIn(allSprites()), spriteName);

// Headings 1 and 4 lie along the x axis, so their sprites are 20 wide and 10 high; the four
// slanted headings swap the two. The table is part of what loading fills in, not just a constant
// of the reader.
TEST(ShippedShapes, CarryTheSizeTable) {
  for (int heading = 1; heading <= 6; ++heading) {
    const auto h = static_cast<std::size_t>(heading);
    EXPECT_EQ(shippedShapes().spriteWidth[h], heading == 1 || heading == 4 ? 20 : 10);
    EXPECT_EQ(shippedShapes().spriteHeight[h], heading == 1 || heading == 4 ? 10 : 20);
  }
}

// On some palettes the two fleets' colours are close, so the shapes themselves must differ.
TEST(ShippedShapes, FleetsDifferInShapeNotOnlyInColour) {
  for (int heading = 1; heading <= 6; ++heading) {
    const PixelRows athens = shippedPixels(kAthens, heading);
    const PixelRows sparta = shippedPixels(kSparta, heading);
    // Points are kept without their pixel value, which takes colour out of the comparison.
    // Coordinates count from each sprite's own top-left corner.
    std::set<std::pair<std::size_t, std::size_t>> athensDrawn;
    std::set<std::pair<std::size_t, std::size_t>> spartaDrawn;
    for (std::size_t y = 0; y < athens.size(); ++y) {
      for (std::size_t x = 0; x < athens[y].size(); ++x) {
        if (athens[y][x] != 0) athensDrawn.insert({x, y});
      }
    }
    for (std::size_t y = 0; y < sparta.size(); ++y) {
      for (std::size_t x = 0; x < sparta[y].size(); ++x) {
        if (sparta[y][x] != 0) spartaDrawn.insert({x, y});
      }
    }
    std::size_t differing = 0;
    // Counts points drawn in one sprite and not in the other, in both directions. One direction
    // alone would give 0 if one fleet's shape lay wholly inside the other's.
    for (const auto& point : athensDrawn) differing += spartaDrawn.count(point) == 0 ? 1 : 0;
    for (const auto& point : spartaDrawn) differing += athensDrawn.count(point) == 0 ? 1 : 0;
    EXPECT_GE(differing, 8U) << "heading " << heading;
  }
}

// ---- The encoding ----------------------------------------------------------------------------

// Two pixels per bit pair, leftmost in the high bits; rows padded to a byte; bytes low first.
TEST(CapturedForm, EncodesAKnownImageWordForWord) {
  // Five pixels at 2 bits each make the header width 10, and each row takes 2 bytes.
  const PixelRows rows = fromArt({"1.23.", "3...1"});
  const console::CapturedImage expected{
      10, 2,
      // row 0: 01 00 10 11 | 00 000000 -> 0x4B 0x00; row 1: 11 00 00 00 | 01 000000 -> 0xC0 0x40
      0x004B, 0x40C0};
  EXPECT_EQ(encodeImage(rows), expected);
  // Two header words plus 4 bytes of pixels, which fill 2 words.
  EXPECT_EQ(capturedWordCount(5, 2), 4);
}

// The pictures cover a part-filled byte, a full byte, an odd number of bytes (three rows of one
// byte, leaving half a word over) and rows of 20 pixels that span five bytes.
TEST(CapturedForm, DecodesWhatItEncodes) {
  const std::vector<std::vector<std::string>> arts{
      {"1"}, {"3333"}, {"12.", ".3.", "2.1"}, {"1.2.3.1.2.3.1.2.3.1.", "...................3"}};
  for (const auto& art : arts) {
    const console::CapturedImage image = encodeImage(fromArt(art));
    PixelRows back;
    ASSERT_TRUE(decodeImage(image, back)) << art[0];
    EXPECT_EQ(back, fromArt(art)) << art[0];
  }
}

// In order: no header, no height, zero width, an odd number of bits, zero height, 20 by 10 pixels
// that need 25 words after the header but have 2, and the largest even width and height backed by
// a single word.
TEST(CapturedForm, DecodeRefusesHeadersItsWordsCannotHold) {
  PixelRows rows;
  const std::vector<console::CapturedImage> bad{
      {}, {4}, {0, 1, 0}, {3, 1, 0}, {4, 0, 0}, {40, 10, 0, 0}, {65534, 65535, 0}};
  for (const auto& image : bad) EXPECT_FALSE(decodeImage(image, rows)) << image.size();
}

// ---- Garbled files ---------------------------------------------------------------------------

// A small valid file: every image one pixel, each on its own line after the counts, so Athens
// heading h is on line 1 + h and Sparta heading h on line 7 + h.
struct FileBuilder {
  // Counts and words are held as text so that a case can put in letters, signs or numbers too big
  // for any integer type. A count is the index of an image's last word, so "2" means three words.
  // Entry 0 is unused.
  std::array<std::string, 7> count{"", "2", "2", "2", "2", "2", "2"};
  // Indexed by side, then heading, then word.
  std::array<std::array<std::vector<std::string>, 7>, 3> words;
  // Leaves out the final number of the file, which cuts the last Sparta image short.
  bool dropLastNumber = false;
  bool empty = false;

  // Each image is 2 bits wide and 1 high, a single pixel held in the top two bits of the low byte:
  // 64 is 01 000000, pixel value 1, and 128 is 10 000000, pixel value 2.
  FileBuilder() {
    for (int heading = 1; heading <= 6; ++heading) {
      words[kAthens][static_cast<std::size_t>(heading)] = {"2", "1", "64"};
      words[kSparta][static_cast<std::size_t>(heading)] = {"2", "1", "128"};
    }
  }

  // Writes the six counts on one line, then the Athens images and then the Sparta images. Nothing
  // here matches the words to the counts, and each count serves both fleets, so a test that
  // changes a count on purpose must resize the images of both.
  std::string text() const {
    std::string out;
    if (empty) return out;
    for (int heading = 1; heading <= 6; ++heading) {
      out += count[static_cast<std::size_t>(heading)] + (heading < 6 ? "," : "\n");
    }
    for (int side = kAthens; side <= kSparta; ++side) {
      for (int heading = 1; heading <= 6; ++heading) {
        const auto& image =
            words[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
        for (std::size_t i = 0; i < image.size(); ++i) {
          const bool last = side == kSparta && heading == 6 && i + 1 == image.size();
          // Stopping here leaves the text ending in "2,1," so that word 2 is the one found
          // missing.
          if (last && dropLastNumber) break;
          out += image[i] + (i + 1 < image.size() ? "," : "\n");
        }
      }
    }
    return out;
  }
};

// A case edits a valid file, so the fault it introduces is the one the reader should report.
struct GarbledCase {
  const char* name;
  std::function<void(FileBuilder&)> garble;
  const char* fault;  // must appear in the error
};

// Prints the case by name, since GoogleTest has no readable form for the stored function.
void PrintTo(const GarbledCase& garbled, std::ostream* out) {
  *out << garbled.name;
}

class GarbledFile : public ::testing::TestWithParam<GarbledCase> {};

// Beyond the message, this checks that a refusal leaves the caller's shapes as they were. In the
// Short case eleven images read correctly before the fault, and even those must not appear in the
// result.
TEST_P(GarbledFile, IsRefusedWithTheFaultNamed) {
  FileBuilder file;
  GetParam().garble(file);
  const std::string text = file.text();
  ShipShapes shapes;
  shapes.spriteWidth[1] = 99;  // a mark that a refused file must leave in place
  std::string error;
  EXPECT_FALSE(parseShipShapes(text, "bireme.shp", shapes, error));
  EXPECT_NE(error.find("bireme.shp: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
  EXPECT_EQ(shapes.spriteWidth[1], 99);
  EXPECT_TRUE(shapes.image[kAthens][1].empty());
}

// The index must name a word the image already has, 0 to 2 in a fresh builder, because the vector
// is indexed directly. Extra words are added with push_back or resize instead.
void setWord(FileBuilder& file, int side, int heading, std::size_t index, std::string value) {
  file.words[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)][index] =
      std::move(value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GarbledFile,
    ::testing::Values(
        GarbledCase{"Empty", [](FileBuilder& f) { f.empty = true; },
                    "ends before the word count for heading 1"},
        GarbledCase{"Short", [](FileBuilder& f) { f.dropLastNumber = true; },
                    "ends before word 2 of the Sparta image for heading 6"},
        GarbledCase{"CountAboveLimitForHeading1", [](FileBuilder& f) { f.count[1] = "55"; },
                    "line 1: the word count for heading 1 is 55, outside 0..54"},
        GarbledCase{"CountAboveLimitForHeading2", [](FileBuilder& f) { f.count[2] = "65"; },
                    "the word count for heading 2 is 65, outside 0..64"},
        GarbledCase{"NegativeCount", [](FileBuilder& f) { f.count[3] = "-1"; },
                    "the word count for heading 3 is -1"},
        GarbledCase{"WordAboveInt16", [](FileBuilder& f) { setWord(f, kAthens, 1, 2, "40000"); },
                    "line 2: \"40000\" is outside -32768..32767 (word 2 of the Athens image for "
                    "heading 1)"},
        GarbledCase{"WordBelowInt16", [](FileBuilder& f) { setWord(f, kAthens, 4, 2, "-32769"); },
                    "\"-32769\" is outside -32768..32767"},
        GarbledCase{"EndlessDigits",
                    [](FileBuilder& f) { setWord(f, kAthens, 1, 2, std::string(40, '9')); },
                    "is outside -32768..32767"},
        GarbledCase{"Letter", [](FileBuilder& f) { setWord(f, kSparta, 2, 0, "x"); },
                    "line 9: \"x\" is not a number (word 0 of the Sparta image for heading 2)"},
        GarbledCase{"DigitsThenLetter", [](FileBuilder& f) { f.count[4] = "12a"; },
                    "\"12a\" is not a number (the word count for heading 4)"},
        GarbledCase{"LoneSign", [](FileBuilder& f) { setWord(f, kAthens, 5, 1, "-"); },
                    "\"-\" is not a number"},
        GarbledCase{"Fraction", [](FileBuilder& f) { setWord(f, kAthens, 5, 1, "1.5"); },
                    "\"1.5\" is not a number"},
        GarbledCase{"HeaderLongerThanItsCount",
                    [](FileBuilder& f) {
                      // 40 bits are 20 pixels, or 5 bytes a row; 10 rows take 50 bytes, which is
                      // 25 words, and the header makes 27. The size is within the limits for
                      // heading 1, so the shortage of words is the fault that remains.
                      setWord(f, kAthens, 1, 0, "40");
                      setWord(f, kAthens, 1, 1, "10");
                    },
                    "the Athens image for heading 1 is 20 by 10 pixels, which needs 27 words, but "
                    "its word count gives 3"},
        GarbledCase{"WiderThanItsHeading", [](FileBuilder& f) { setWord(f, kSparta, 3, 0, "22"); },
                    "the Sparta image for heading 3 is 11 pixels wide, wider than the 10"},
        GarbledCase{"HigherThanItsHeading", [](FileBuilder& f) { setWord(f, kAthens, 4, 1, "11"); },
                    "is 11 pixels high, outside 1..10"},
        GarbledCase{"NoHeight", [](FileBuilder& f) { setWord(f, kAthens, 2, 1, "0"); },
                    "is 0 pixels high"},
        GarbledCase{"OddWidthInBits", [](FileBuilder& f) { setWord(f, kAthens, 6, 0, "3"); },
                    "width of 3 bits"},
        GarbledCase{"NegativeWidth", [](FileBuilder& f) { setWord(f, kAthens, 6, 0, "-2"); },
                    "is 32767 pixels wide"},
        GarbledCase{"CountTooSmallForAHeader",
                    [](FileBuilder& f) {
                      // A count of 0 still means one word, word 0. Both fleets are cut to match,
                      // or the leftover numbers would be read as part of the next image.
                      f.count[1] = "0";
                      f.words[kAthens][1] = {"2"};
                      f.words[kSparta][1] = {"2"};
                    },
                    "the Athens image for heading 1 has 1 word(s)"},
        GarbledCase{"PaddingNotZero",
                    [](FileBuilder& f) {
                      // A count of 3 gives each image one word beyond its single pixel. The Athens
                      // padding of 0 is accepted, so the reader goes on to the Sparta image and
                      // stops at its 7.
                      f.count[5] = "3";
                      f.words[kAthens][5].push_back("0");
                      f.words[kSparta][5].push_back("7");
                    },
                    "the Sparta image for heading 5 has a word past its pixels that is not 0"}),
    [](const ::testing::TestParamInfo<GarbledCase>& testCase) {
      return std::string(testCase.param.name);
    });

// The whole message is compared, so the path must appear exactly as the caller gave it.
TEST(ShapeFile, MissingFileIsNamed) {
  ShipShapes shapes;
  std::string error;
  EXPECT_FALSE(loadShipShapes("/nonexistent/zod/bireme.shp", shapes, error));
  EXPECT_EQ(error, "/nonexistent/zod/bireme.shp: cannot be opened");
}

// ---- Files that load -------------------------------------------------------------------------

TEST(ShapeFile, TakesAnySeparatorsAndIgnoresWhatFollowsTheLastImage) {
  FileBuilder file;
  std::string text = file.text();
  // Replacing the commas leaves spaces as the separators within each line; commas come back below
  // in mixed runs.
  for (char& c : text) {
    if (c == ',') c = ' ';
  }
  // The letters in the tail would be refused as numbers if the reader went on after the last
  // image, so a successful load shows that it stops there.
  text = "\t" + text + ",, 17 trailing words that are never read\n";
  // Windows line ends and runs of separators between the numbers.
  std::string crlf;
  // Every line end becomes a run of four separators. If a run counted as an empty number, the
  // words after it would shift or be refused.
  for (const char c : text) crlf += c == '\n' ? std::string(" ,\r\n") : std::string(1, c);
  ShipShapes shapes;
  std::string error;
  ASSERT_TRUE(parseShipShapes(crlf, "bireme.shp", shapes, error)) << error;
  // The last image is checked because it would show any slip made earlier in the file.
  EXPECT_EQ(shapes.image[kSparta][6], (console::CapturedImage{2, 1, 128}));
  EXPECT_EQ(shapes.spriteHeight[2], 20);
}

// Words are stored as signed numbers; the image keeps their 16-bit patterns.
TEST(ShapeFile, NegativeWordsKeepTheirBitPatterns) {
  FileBuilder file;
  // Four words per image: the header and two words of pixels, for 8 pixels by 2 rows at 2 bytes a
  // row.
  file.count[1] = "3";
  file.words[kAthens][1] = {"16", "2", "-32768", "-1"};
  file.words[kSparta][1] = {"16", "2", "32767", "0"};
  ShipShapes shapes;
  std::string error;
  ASSERT_TRUE(parseShipShapes(file.text(), "bireme.shp", shapes, error)) << error;
  // -32768 becomes 0x8000. Its low byte 0x00 comes first and gives four blank pixels, then 0x80
  // gives a 2 and three blanks, hence "....2...". -1 becomes 0xFFFF, a full row of 3s.
  EXPECT_EQ(shapes.image[kAthens][1], (console::CapturedImage{16, 2, 0x8000, 0xFFFF}));
  PixelRows rows;
  ASSERT_TRUE(decodeImage(shapes.image[kAthens][1], rows));
  EXPECT_EQ(rows, fromArt({"....2...", "33333333"}));
  EXPECT_EQ(shapes.image[kSparta][1][2], 0x7FFF);
}

// A runner's cache answers for the bytes it parsed and no others: a changed file is read anew,
// and a garbled one fails as it would without the cache, the good shapes kept for later.
TEST(ShapeFile, ACacheParsesAgainWhenTheBytesChange) {
  const auto path = (fixtures::freshTestDir("shapes") / "bireme.shp").string();
  ShipShapeCache cache;
  // All loads share one path and one cache, so the file's contents are all that differs between
  // calls. The file must be rewritten before each load.
  const auto loadWithCache = [&](std::string_view text, ShipShapes& shapes, std::string& error) {
    fixtures::writeFile(path, text);
    return loadShipShapes(path, shapes, error, &cache);
  };
  FileBuilder first;
  FileBuilder second;
  // Differs from the first file in one word, the last pixel word of Sparta heading 6, so a cache
  // that went by path alone would return the old 128.
  second.words[kSparta][6] = {"2", "1", "64"};
  FileBuilder garbled;
  garbled.count[3] = "x";

  ShipShapes shapes;
  std::string error;
  ASSERT_TRUE(loadWithCache(first.text(), shapes, error)) << error;
  EXPECT_EQ(shapes.image[kSparta][6], (console::CapturedImage{2, 1, 128}));
  ASSERT_TRUE(loadWithCache(second.text(), shapes, error)) << error;
  EXPECT_EQ(shapes.image[kSparta][6], (console::CapturedImage{2, 1, 64}));

  std::string uncachedError;
  ShipShapes untouched;
  // Parses the garbled text without a cache to get the reference message. The path is passed as
  // the file name so that both messages start alike.
  ASSERT_FALSE(parseShipShapes(garbled.text(), path, untouched, uncachedError));
  // Starts from good shapes, so the comparison below shows that the failed load left them alone.
  ShipShapes kept = shapes;
  EXPECT_FALSE(loadWithCache(garbled.text(), kept, error));
  EXPECT_EQ(error, uncachedError);
  EXPECT_EQ(kept.image, shapes.image);

  // Starts empty, so the images and the size table must both be filled in by this load, whether or
  // not the cache supplies them. It follows the refused file to show that the failure did not
  // spoil later loads.
  ShipShapes again;
  ASSERT_TRUE(loadWithCache(second.text(), again, error)) << error;
  EXPECT_EQ(again.image, shapes.image);
  EXPECT_EQ(again.spriteWidth, kSpriteWidth);
}

// The largest counts are allowed; the words past a smaller image's pixels are padding.
TEST(ShapeFile, LargestCountsLoadWithZeroPadding) {
  FileBuilder file;
  // The highest counts the reader takes for these two headings; 55 and 65 are refused in the
  // garbled cases.
  file.count[1] = "54";
  file.count[2] = "64";
  for (int side = kAthens; side <= kSparta; ++side) {
    // Keeps the three words of the one-pixel image and adds zeros up to count + 1 words. Both
    // fleets are extended because they share the count.
    file.words[static_cast<std::size_t>(side)][1].resize(55, "0");
    file.words[static_cast<std::size_t>(side)][2].resize(65, "0");
  }
  ShipShapes shapes;
  std::string error;
  ASSERT_TRUE(parseShipShapes(file.text(), "bireme.shp", shapes, error)) << error;
  // The padding stays in the stored image: the size is the full 55 words, not the 3 that the pixel
  // needs.
  EXPECT_EQ(shapes.image[kAthens][1].size(), 55U);
  EXPECT_EQ(shapes.image[kSparta][2].size(), 65U);
}

}  // namespace
}  // namespace zod::battle
