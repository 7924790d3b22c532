/*
 * Checks drawing on the four-colour graphics screen: pixels, lines, boxes, ellipses, turtle
 * strings, fills, and images captured and placed again. Golden case files are replayed step by
 * step on one screen and pen, and at marked points the result is compared with what was recorded
 * from BASIC. The remaining tests check properties and limits, many of them on seeded noise
 * compared with a copy taken beforehand, so that stray writes show up. Operations that can fail
 * return 0 or kIllegalFunctionCall, and a refused call must leave the screen, the pen or the
 * target image as it was.
 */
#include "common/console/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zod::console {
namespace {

// --- pictures drawn by the PC's BASIC ------------------------------------------------------
// Each case file in golden/graphics lists drawing steps and, between them, what BASIC's own
// screen held at that point (regenerate with golden/graphics/make_goldens.py).

struct Drawing {
  std::unique_ptr<ScreenState> screen = std::make_unique<ScreenState>();
  Pen pen;
  // Keyed by the slot number in the case file. Naming a slot that was never captured creates an
  // empty image, which placeImage refuses, so the place step reports it.
  std::map<int, CapturedImage> slots;
};

std::string goldenPath(const std::string& name) {
  return std::string(ZOD_TEST_DATA_DIR) + "/golden/graphics/" + name + ".case";
}

// Runs one drawing step; false for a step the harness does not know.
bool runStep(Drawing& d, const std::string& kind, std::istringstream& args,
             const std::string& rest) {
  ScreenState& s = *d.screen;
  int a = 0, b = 0, c = 0, e = 0, f = 0;
  // Each branch needs both its word and all its numbers. A known step with a missing or unreadable
  // number therefore matches no branch, ends at the final return false and stops the case.
  if (kind == "line" && args >> a >> b >> c >> e >> f) {
    drawLine(s, d.pen, a, b, c, e, f);
  } else if (kind == "box" && args >> a >> b >> c >> e >> f) {
    drawBox(s, d.pen, a, b, c, e, f);
  } else if (double aspect = 0; kind == "ellipse" && args >> a >> b >> c >> e >> aspect) {
    drawEllipse(s, d.pen, a, b, c, e, aspect);
  } else if (kind == "draw") {
    // A turtle string has letters and spaces of its own, so it is passed on as raw text and not
    // read through args.
    EXPECT_EQ(drawTurtle(s, d.pen, rest), 0) << rest;
  } else if (kind == "fill" && args >> a >> b >> c >> e) {
    EXPECT_EQ(floodFill(s, d.pen, a, b, c, e), 0);
  } else if (kind == "pset" && args >> a >> b >> c) {
    setPixel(s, a, b, c);  // BASIC's PSET also moves the pen there
    d.pen.x = a;
    d.pen.y = b;
    d.pen.colour = c;
  } else if (kind == "capture" && args >> a >> b >> c >> e >> f) {
    EXPECT_EQ(captureImage(s, a, b, c, e, d.slots[f]), 0);
  } else if (kind == "place" && args >> a >> b >> c) {
    // The position comes first and the slot last: "place 10 20 1" puts slot 1 with its top left
    // corner at 10, 20.
    EXPECT_EQ(placeImage(s, d.slots[c], a, b), 0);
  } else if (kind == "cls") {
    // Only the pixels and the pen are cleared. The slots stay, so an image captured before a cls
    // can be placed after it.
    s.pixels.fill(0);
    d.pen = Pen{};  // BASIC's CLS resets the pen, its colour, scale and angle
  } else {
    return false;
  }
  return true;
}

// Expects h strings of w digits, one digit per pixel. A pixel off the screen reads as -1 and
// becomes the character before '0', so it can never match a digit.
void checkRegion(const Drawing& d, int x0, int y0, int w, int h,
                 const std::vector<std::string>& expected, const std::string& where) {
  int wrongRows = 0;
  for (int row = 0; row < h; ++row) {
    std::string actual;
    for (int col = 0; col < w; ++col) {
      actual += static_cast<char>('0' + readPixel(*d.screen, x0 + col, y0 + row));
    }
    // The counter goes up only for a row that differs, because the second operand is not evaluated
    // otherwise. The first four such rows are printed in full; later ones are still counted for
    // the total below.
    if (actual != expected[static_cast<std::size_t>(row)] && ++wrongRows <= 4) {
      ADD_FAILURE() << where << ", screen row " << y0 + row << " from x " << x0
                    << "\n  BASIC: " << expected[static_cast<std::size_t>(row)]
                    << "\n  ours:  " << actual;
    }
  }
  EXPECT_EQ(wrongRows, 0) << where << ": rows that differ";
}

class BasicPictures : public ::testing::TestWithParam<std::string> {};

TEST_P(BasicPictures, MatchWhatBasicDrew) {
  std::ifstream in(goldenPath(GetParam()));
  ASSERT_TRUE(in) << goldenPath(GetParam());
  Drawing d;
  std::string line;
  int lineNo = 0;
  int expectations = 0;
  // Reads a data line that belongs to the current step and keeps lineNo in step with the file. It
  // uses EXPECT because ASSERT cannot return from a lambda that has a result; at the end of the
  // file it yields an empty string.
  auto nextLine = [&]() {
    std::string l;
    EXPECT_TRUE(std::getline(in, l)) << "case file ends early after line " << lineNo;
    ++lineNo;
    return l;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = std::string(GetParam()) + ".case:" + std::to_string(lineNo);
    const auto space = line.find(' ');
    // For a step without arguments, such as cls, space is npos and substr gives the whole line.
    const std::string kind = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream args(rest);
    if (kind == "picture") {
      int x = 0, y = 0, w = 0, h = 0;
      ASSERT_TRUE(args >> x >> y >> w >> h) << where;
      for (int row = 0; row < h; ++row) {
        const std::string digits = nextLine();
        // Must come before the loop below, which indexes digits up to w - 1.
        ASSERT_EQ(digits.size(), static_cast<std::size_t>(w)) << where;
        for (int col = 0; col < w; ++col) setPixel(*d.screen, x + col, y + row, digits[col] - '0');
      }
      // Set pixel by pixel as by PSET, which leaves the pen on the last one.
      d.pen.x = x + w - 1;
      d.pen.y = y + h - 1;
      d.pen.colour = readPixel(*d.screen, d.pen.x, d.pen.y);
    } else if (kind == "expect") {
      int x = 0, y = 0, w = 0, h = 0;
      ASSERT_TRUE(args >> x >> y >> w >> h) << where;
      std::vector<std::string> rows;
      for (int i = 0; i < h; ++i) rows.push_back(nextLine());
      checkRegion(d, x, y, w, h, rows, where);
      ++expectations;
    } else if (kind == "image") {
      int slot = 0;
      std::size_t count = 0;
      ASSERT_TRUE(args >> slot >> count) << where;
      CapturedImage expected;
      while (expected.size() < count) {
        std::istringstream words(nextLine());
        for (unsigned w = 0; words >> w;) expected.push_back(static_cast<std::uint16_t>(w));
      }
      EXPECT_EQ(d.slots[slot], expected) << where;
      ++expectations;
    } else if (kind == "pen") {
      // The expected position is on the line after the word "pen", not beside it.
      std::istringstream xy(nextLine());
      int x = 0, y = 0;
      ASSERT_TRUE(xy >> x >> y) << where;
      EXPECT_EQ(d.pen.x, x) << where;
      EXPECT_EQ(d.pen.y, y) << where;
      ++expectations;
    } else {
      // Any other word is a drawing step. The case stops at the first one that fails, because
      // every later picture builds on it.
      ASSERT_TRUE(runStep(d, kind, args, rest)) << where << ": " << line;
    }
  }
  EXPECT_GT(expectations, 0) << "a case without expectations checks nothing";
}

// Every case file of the folder, so that a new case needs no change here.
std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  const std::filesystem::path dir = std::filesystem::path(ZOD_TEST_DATA_DIR) / "golden/graphics";
  std::error_code error;
  // With the error argument, a folder that cannot be opened gives an empty range instead of an
  // exception. That matters because the list is built before any test body runs.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".case") names.push_back(entry.path().stem().string());
  }
  // A directory is listed in no particular order; sorting keeps the order of the tests the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// A wrong folder would otherwise leave the cases above silently empty.
TEST(BasicPictureCases, AreFound) {
  const auto names = caseNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "title"), names.end());
}

// The file's stem becomes the test's name, and GoogleTest accepts only letters, digits and
// underscores there, so case files must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Golden, BasicPictures, ::testing::ValuesIn(caseNames()),
                         [](const auto& param) { return param.param; });

// --- a busy picture for the properties below --------------------------------------------------

// Deterministic noise in all four colours, with some runs so that spans of every length occur.
std::unique_ptr<ScreenState> noiseScreen(std::uint32_t seed) {
  auto s = std::make_unique<ScreenState>();
  std::uint32_t state = seed;
  int colour = 0;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      // A linear congruential generator that relies on unsigned wrap-around at 32 bits, so a seed
      // gives the same picture on every platform.
      state = state * 1664525u + 1013904223u;
      // The top four bits are below 5 for 5 of their 16 values; otherwise the last colour carries
      // on, which makes the runs. The colour comes from bits 16 and 17 because the lowest bits of
      // such a generator repeat after a few steps.
      if ((state >> 28) < 5) colour = static_cast<int>((state >> 16) & 3);
      putPixel(*s, x, y, colour);
    }
  }
  return s;
}

// --- pixel reads -------------------------------------------------------------------------

TEST(PixelRead, OffTheScreenIsMinusOne) {
  auto s = noiseScreen(1);
  // The points lie one step past each edge and at the ends of the int range. The extremes must be
  // turned away before a buffer offset is computed from them, since that would overflow.
  for (auto [x, y] :
       {std::pair{-1, 0}, {0, -1}, {320, 0}, {0, 200}, {320, 200}, {INT_MIN, 5}, {5, INT_MAX}}) {
    EXPECT_EQ(readPixel(*s, x, y), -1) << x << "," << y;
  }
  setPixel(*s, 319, 199, 2);
  setPixel(*s, 0, 0, 1);
  EXPECT_EQ(readPixel(*s, 319, 199), 2);
  EXPECT_EQ(readPixel(*s, 0, 0), 1);
}

TEST(PixelRead, WritesOffTheScreenAreIgnored) {
  auto s = noiseScreen(2);
  const auto before = s->pixels;
  for (auto [x, y] : {std::pair{-1, 0}, {320, 0}, {0, 200}, {0, -1}, {INT_MAX, INT_MIN}}) {
    setPixel(*s, x, y, 3);
  }
  EXPECT_EQ(s->pixels, before);
}

// --- capture and place ------------------------------------------------------------------

struct Rect {
  int x1, y1, x2, y2;
};

class CaptureAndPlace : public ::testing::TestWithParam<Rect> {};

TEST_P(CaptureAndPlace, PlacingTwiceRestoresAndOnBlankCopies) {
  const Rect r = GetParam();
  auto s = noiseScreen(3);
  const auto before = s->pixels;
  CapturedImage image;
  ASSERT_EQ(captureImage(*s, r.x1, r.y1, r.x2, r.y2, image), 0);
  // The corners of a case may come in any order, so the top left one and the size are worked out
  // here, independently of captureImage.
  const int left = std::min(r.x1, r.x2), top = std::min(r.y1, r.y2);
  const int width = std::abs(r.x2 - r.x1) + 1, height = std::abs(r.y2 - r.y1) + 1;
  EXPECT_EQ(image[0], 2 * width);
  EXPECT_EQ(image[1], height);
  // Four header bytes, then each row rounded up to whole bytes, then the total rounded up to whole
  // words. For 17,9 to 11,3 the image is 7 by 7: 14 bits take 2 bytes a row, 14 bytes in all, and
  // (4 + 14 + 1) / 2 gives 9 words.
  EXPECT_EQ(image.size(), (4 + static_cast<std::size_t>((2 * width + 7) / 8) * height + 1) / 2);

  const int px = kGraphicsWidth - width, py = 0;  // placed elsewhere, flush with an edge
  ASSERT_EQ(placeImage(*s, image, px, py), 0);
  // Holds only while the captured noise has a pixel that is not colour 0. Keep this in mind when
  // changing the seed or adding rectangles, above all for the case of a single pixel, where
  // everything hangs on that one colour.
  EXPECT_NE(s->pixels, before);
  ASSERT_EQ(placeImage(*s, image, px, py), 0);
  EXPECT_EQ(s->pixels, before);

  // On colour 0 the exclusive-or is a plain copy. The second placing has restored s by now, so it
  // can serve as the reference for what was captured.
  auto blank = std::make_unique<ScreenState>();
  ASSERT_EQ(placeImage(*blank, image, 0, kGraphicsHeight - height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(readPixel(*blank, x, kGraphicsHeight - height + y),
                readPixel(*s, left + x, top + y))
          << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, CaptureAndPlace,
                         ::testing::Values(Rect{0, 0, 0, 0}, Rect{10, 20, 13, 20},
                                           Rect{17, 9, 11, 3}, Rect{30, 170, 210, 138},
                                           Rect{80, 80, 88, 72}, Rect{0, 0, 319, 199},
                                           Rect{319, 199, 313, 150}));

// Placing goes a byte at a time with the image's bits shifted to its place in the first byte; each
// of the four places in a byte, and widths that end anywhere in a byte, must give the pixel-wise
// exclusive-or and leave every pixel around the image alone, whatever a row's padding holds.
TEST(PlaceShifted, EveryPlaceInAByteGivesThePixelwiseExclusiveOr) {
  auto source = noiseScreen(6);
  // Images of one or two rows are only a few bytes: too few to read eight from any row.
  for (const auto& [width, height] : {std::pair{1, 5},
                                      {2, 5},
                                      {3, 5},
                                      {4, 5},
                                      {5, 5},
                                      {8, 5},
                                      {9, 5},
                                      {10, 5},
                                      {20, 5},
                                      {33, 5},
                                      {1, 1},
                                      {3, 2},
                                      {5, 2},
                                      {9, 9},
                                      {12, 3},
                                      {13, 1}}) {
    CapturedImage image;
    ASSERT_EQ(captureImage(*source, 7, 11, 7 + width - 1, 11 + height - 1, image), 0);
    // Set bits in each row's padding: they are no pixels and must not show.
    const int stride = (2 * width + 7) / 8;
    // The unused bits at the end of a row, between 0 and 6: a width of 5 needs 10 of 16 bits and
    // leaves 6, a width of 4 fills its byte and leaves none.
    const int padBits = 8 * stride - 2 * width;
    for (int row = 0; row < height; ++row) {
      // The byte offset of the row's last byte, counted from the start of the header.
      const std::size_t at = 4 + static_cast<std::size_t>(row * stride + stride - 1);
      const unsigned pad = (1u << padBits) - 1;
      // An even byte is the low half of its word and an odd one the high half. For width 5, row 0
      // ends at byte 5, so word 2 gains 0x3F00.
      image[at / 2] = static_cast<std::uint16_t>(image[at / 2] | (at % 2 == 0 ? pad : pad << 8));
    }
    // Flush with the bottom the last rows end at the screen's last byte, where no eight bytes are
    // left.
    for (const auto& [x, y] : {std::pair{100, 190},
                               {101, 190},
                               {102, 190},
                               {103, 190},
                               {320 - width, 190},
                               {320 - width, 200 - height},
                               {318 - width, 200 - height}}) {
      // Each placing starts from the same noise, so an earlier position cannot influence the next
      // one.
      auto screen = noiseScreen(7);
      const auto before = std::make_unique<ScreenState>(*screen);
      ASSERT_EQ(placeImage(*screen, image, x, y), 0);
      // The check takes in the row above the image, everything below it and up to four pixels, a
      // byte's worth, on either side, so a write that spills over is caught.
      for (int py = y - 1; py < kGraphicsHeight; ++py) {
        for (int px = std::max(x - 4, 0); px < std::min(x + width + 4, kGraphicsWidth); ++px) {
          const bool inside = px >= x && px < x + width && py >= y && py < y + height;
          const int expected = readPixel(*before, px, py) ^
                               (inside ? readPixel(*source, 7 + px - x, 11 + py - y) : 0);
          ASSERT_EQ(readPixel(*screen, px, py), expected)
              << width << " by " << height << " at " << x << ": pixel " << px << "," << py;
        }
      }
    }
  }
}

struct BadPlace {
  const char* what;
  CapturedImage image;
  int x, y;
};

class PlaceRefused : public ::testing::TestWithParam<BadPlace> {};

TEST_P(PlaceRefused, IsAnErrorAndLeavesTheScreen) {
  auto s = noiseScreen(4);
  const auto before = s->pixels;
  EXPECT_EQ(placeImage(*s, GetParam().image, GetParam().x, GetParam().y), kIllegalFunctionCall);
  EXPECT_EQ(s->pixels, before);
}

// A 5 by 2 image: 10 bits, 2 bytes a row, 4 bytes of data, 4 words in all.
const CapturedImage kFiveByTwo{10, 2, 0xFFFF, 0xFFFF};

// A well-formed image of the given size in colour 0.
CapturedImage blankImage(int widthBits, int height) {
  // The size follows the rule checked in CaptureAndPlace, so the image is complete and only its
  // dimensions can be refused. For 642 bits by 1 row that is 81 bytes of data and 43 words.
  CapturedImage image((4 + static_cast<std::size_t>((widthBits + 7) / 8) * height + 1) / 2, 0);
  image[0] = static_cast<std::uint16_t>(widthBits);
  image[1] = static_cast<std::uint16_t>(height);
  return image;
}

// The cases fall into three groups: images whose words do not match their header, images larger
// than the screen, and a good image placed partly or wholly outside. At the edges one pixel too
// many is enough: 316 + 5 is 321, and 199 + 2 is 201.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceRefused,
    ::testing::Values(BadPlace{"no words", {}, 0, 0}, BadPlace{"header cut", {10}, 0, 0},
                      BadPlace{"data one word short", {10, 2, 0xFFFF}, 0, 0},
                      BadPlace{"height beyond the words", {10, 60000, 0, 0}, 0, 0},
                      BadPlace{"width beyond the words", {640, 1, 0}, 0, 0},
                      BadPlace{"no width", {0, 1, 0}, 0, 0},
                      BadPlace{"one bit is no pixel", {1, 1, 0}, 0, 0},
                      BadPlace{"no height", {10, 0}, 0, 0},
                      BadPlace{"wider than the screen", blankImage(642, 1), 0, 0},
                      BadPlace{"taller than the screen", blankImage(2, 201), 0, 0},
                      BadPlace{"right edge", kFiveByTwo, 316, 0},
                      BadPlace{"bottom edge", kFiveByTwo, 0, 199},
                      BadPlace{"left of the screen", kFiveByTwo, -1, 0},
                      BadPlace{"above the screen", kFiveByTwo, 0, -1},
                      BadPlace{"far away", kFiveByTwo, INT_MAX, INT_MAX}),
    [](const auto& param) {
      std::string name = param.param.what;
      // GoogleTest allows no spaces in a test name. The cast is needed because isalnum is
      // undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PlaceRefused, FitsExactlyAtTheFarCorner) {
  auto s = std::make_unique<ScreenState>();
  // The last position that fits, since 315 + 5 = 320 and 198 + 2 = 200. It is one step inside the
  // "right edge" and "bottom edge" cases above.
  EXPECT_EQ(placeImage(*s, kFiveByTwo, 315, 198), 0);
  EXPECT_EQ(readPixel(*s, 319, 199), 3);
}

TEST(CaptureRefused, OffTheScreenIsAnErrorAndKeepsTheImage) {
  auto s = noiseScreen(5);
  // One case has its bad corner second, and the last has a width that does not fit in an int, so
  // the bounds must be checked before the size is computed.
  for (Rect r : {Rect{-1, 0, 5, 5}, Rect{0, 0, 320, 5}, Rect{0, 0, 5, 200}, Rect{5, 5, 0, -1},
                 Rect{INT_MIN, 0, INT_MAX, 0}}) {
    // A recognisable old content: a refused capture may neither clear nor resize the caller's
    // image.
    CapturedImage image{7, 7, 7};
    EXPECT_EQ(captureImage(*s, r.x1, r.y1, r.x2, r.y2, image), kIllegalFunctionCall);
    EXPECT_EQ(image, (CapturedImage{7, 7, 7}));
  }
}

// --- turtle strings ----------------------------------------------------------------------

class TurtleRefused : public ::testing::TestWithParam<const char*> {};

// Some strings start with good commands and go wrong at the end, such as "bm 0,0 m 10,10 z". They
// must leave no trace either, so drawing as the string is read, without a way back, would fail
// here.
TEST_P(TurtleRefused, DrawsNothingAndKeepsThePen) {
  auto s = noiseScreen(6);
  const auto before = s->pixels;
  Pen pen{17, 23, 2, 4, 0};
  EXPECT_EQ(drawTurtle(*s, pen, GetParam()), kIllegalFunctionCall);
  EXPECT_EQ(s->pixels, before);
  EXPECT_EQ(pen.x, 17);
  EXPECT_EQ(pen.y, 23);
  EXPECT_EQ(pen.colour, 2);
  EXPECT_EQ(pen.scale, 4);
  EXPECT_EQ(pen.angle, 0);
}

INSTANTIATE_TEST_SUITE_P(Malformed, TurtleRefused,
                         ::testing::Values("m10", "m10,", "m 10 20", "m,5", "m+,5", "m10000,0",
                                           "m0,-10000", "c", "c+", "c100000", "s0", "s256", "s",
                                           "a4", "a-1", "t45", "ta361", "u100000", "r-", "p1",
                                           "p1,", "p1;2", "x", "xa$;", "c=a;", "q", "m10\t,5",
                                           "bm 0,0 m 10,10 z", "c1 s8 a1 r5 ta30 ?"));

TEST(Turtle, AnEmptyOrBlankStringDoesNothing) {
  auto s = noiseScreen(7);
  const auto before = s->pixels;
  Pen pen;
  // The last string holds the prefixes b and n with no move after them, which counts as nothing to
  // do and not as an error.
  for (const char* text : {"", "   ", ";;", " ; b n "}) {
    EXPECT_EQ(drawTurtle(*s, pen, text), 0) << text;
  }
  EXPECT_EQ(s->pixels, before);
  EXPECT_EQ(pen.x, 160);
  EXPECT_EQ(pen.y, 100);
}

TEST(Turtle, ANulByteIsMalformed) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  using namespace std::literals;
  // The sv suffix keeps the NUL inside the view. Passed as a plain C string, the text would end
  // before it and be a valid drawing.
  EXPECT_EQ(drawTurtle(*s, pen, "bm0,0 m3,0\0"sv), kIllegalFunctionCall);
  EXPECT_EQ(readPixel(*s, 1, 0), 0);
}

TEST(Turtle, ColoursBeyondThreeKeepTheirLowBits) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  // 5 is binary 101, so its low two bits give 1; -2 ends in binary 10 and gives 2. Only the pixels
  // are reduced: the pen keeps -2 as it was written.
  ASSERT_EQ(drawTurtle(*s, pen, "c5 bm0,0 m1,0 c-2 m2,0"), 0);
  EXPECT_EQ(readPixel(*s, 0, 0), 1);
  EXPECT_EQ(readPixel(*s, 2, 0), 2);
  EXPECT_EQ(pen.colour, -2);
}

TEST(Turtle, StepsFarOffTheScreenStopAtSixteenBits) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  // Five digits are the longest distance accepted here, as u100000 is among the malformed strings.
  // Each step goes far past the 16-bit range, so the pen has to stop at its ends and not wrap
  // round to the other side.
  ASSERT_EQ(drawTurtle(*s, pen, "s255 r99999 r99999 r99999 u99999 u99999"), 0);
  EXPECT_EQ(pen.x, 32767);
  EXPECT_EQ(pen.y, -32768);
  ASSERT_EQ(drawTurtle(*s, pen, "bm 0,0 m 5,0"), 0);
  EXPECT_EQ(readPixel(*s, 5, 0), 3);
}

// --- fill ----------------------------------------------------------------------------------

TEST(Fill, BadColoursAreAnErrorAndPaintNothing) {
  auto s = noiseScreen(8);
  const auto before = s->pixels;
  Pen pen{1, 2, 3};
  // Fill and border colours may be 0 to 255. The pairs go one step outside on each side, first for
  // the fill and then for the border.
  for (auto [fill, border] : {std::pair{256, 1}, {-1, 1}, {1, 256}, {1, -1}}) {
    EXPECT_EQ(floodFill(*s, pen, 100, 100, fill, border), kIllegalFunctionCall);
  }
  EXPECT_EQ(s->pixels, before);
  EXPECT_EQ(pen.x, 1);
  EXPECT_EQ(pen.colour, 3);
}

TEST(Fill, ASeedOffTheScreenOrOnTheBorderPaintsNothing) {
  auto s = noiseScreen(9);
  const auto before = s->pixels;
  Pen pen{1, 2, 3};
  for (auto [x, y] : {std::pair{-1, 0}, {320, 0}, {0, 200}, {0, -1}}) {
    EXPECT_EQ(floodFill(*s, pen, x, y, 1, 2), 0);
  }
  EXPECT_EQ(pen.x, 1);
  const int onBorder = readPixel(*s, 50, 50);
  // Adding 1 modulo 4 gives a fill colour that differs from the border, so any painting would be
  // visible. Unlike a seed off the screen, this one still moves the pen.
  EXPECT_EQ(floodFill(*s, pen, 50, 50, (onBorder + 1) % 4, onBorder), 0);
  EXPECT_EQ(s->pixels, before);
  EXPECT_EQ(pen.x, 50);  // the pen moves to the seed, the colour stays
  EXPECT_EQ(pen.colour, 3);
}

TEST(Fill, ColoursAbove3CountAs3) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  drawBox(*s, pen, 0, 0, 4, 4, 3);
  // Unlike turtle colours, these are capped and not masked: the low two bits of 200 would give 0,
  // but the pixel must be 3. The border 255 also has to count as 3, or the box would not hold the
  // fill in.
  EXPECT_EQ(floodFill(*s, pen, 2, 2, 200, 255), 0);
  EXPECT_EQ(readPixel(*s, 2, 2), 3);
  EXPECT_EQ(readPixel(*s, 6, 6), 0);
}

// On any picture and any pair of colours the fill ends, paints only in the fill colour and
// never paints over the border colour.
TEST(Fill, EndsOnAnyPictureAndKeepsTheBorder) {
  for (int fill = 0; fill < 4; ++fill) {
    // All 16 pairs are tried, including a fill colour equal to the border, each on noise from its
    // own seed (10 to 25).
    for (int border = 0; border < 4; ++border) {
      auto s = noiseScreen(static_cast<std::uint32_t>(10 + fill * 4 + border));
      const ScreenState before = *s;
      Pen pen;
      const int seedX = 160, seedY = 100;
      ASSERT_EQ(floodFill(*s, pen, seedX, seedY, fill, border), 0);
      for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
          const int was = pixelAt(before, x, y);
          const int now = pixelAt(*s, x, y);
          // A pixel painted in the colour it already had cannot be told from one left alone, so
          // only changes are judged.
          if (now == was) continue;
          ASSERT_NE(was, border) << "border painted at " << x << "," << y;
          ASSERT_EQ(now, fill) << "wrong colour at " << x << "," << y;
        }
      }
    }
  }
}

TEST(Fill, ABlankScreenFillsEdgeToEdge) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  ASSERT_EQ(floodFill(*s, pen, 7, 9, 2, 3), 0);
  for (auto p : s->pixels) ASSERT_EQ(p, 0xAA) << "four pixels of colour 2";
  EXPECT_EQ(pen.colour, 2);
  // Everything is the fill colour now: only the seed's own span is painted, and it ends.
  ASSERT_EQ(floodFill(*s, pen, 7, 9, 2, 3), 0);
}

// --- lines and ellipses at the limits -------------------------------------------------------

TEST(Limits, ExtremeCoordinatesAreClampedNotOverflowed) {
  auto s = std::make_unique<ScreenState>();
  Pen pen;
  // The difference between these ends does not fit in an int. After clamping, the line must still
  // run through 0, 0, while the pen keeps the coordinates as they were given.
  drawLine(*s, pen, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);
  EXPECT_EQ(readPixel(*s, 0, 0), 1);
  EXPECT_EQ(pen.x, INT_MAX);
  drawBox(*s, pen, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2);
  EXPECT_EQ(readPixel(*s, 5, 0), 0);  // the box's edges lie just off the screen
  // 32767 is the largest radius accepted; ImpossibleEllipses below shows 32768 refused.
  drawEllipse(*s, pen, INT_MAX, INT_MIN, 32767, 3, 1.0);
  drawEllipse(*s, pen, 160, 100, 32767, 3, 0.5);
  EXPECT_EQ(pen.x, 160);
}

TEST(Limits, AnAspectBeyondFloatsIsAVerticalLine) {
  auto huge = std::make_unique<ScreenState>();
  auto large = std::make_unique<ScreenState>();
  Pen pen;
  // 1e300 is finite as a double but too large for a float. It must act like any steep aspect and
  // give the same picture as 1000, whereas a true infinity is refused in the next test.
  drawEllipse(*huge, pen, 100, 100, 6, 1, 1e300);
  drawEllipse(*large, pen, 100, 100, 6, 1, 1000.0);
  EXPECT_EQ(huge->pixels, large->pixels);
  EXPECT_EQ(readPixel(*huge, 100, 95), 1);  // the tips stop one short, as in BASIC
}

TEST(Limits, ImpossibleEllipsesDrawNothing) {
  auto s = std::make_unique<ScreenState>();
  Pen pen{1, 2, 3};
  // Each pair breaks one rule: the radius lies outside 0 to 32767, or the aspect is negative, not
  // a number or infinite. NaN needs care because every ordering comparison with it is false. The
  // pen must not move to the centre either.
  for (auto [radius, aspect] :
       {std::pair{-1, 1.0}, {32768, 1.0}, {5, -0.5}, {5, std::nan("")}, {5, HUGE_VAL}}) {
    drawEllipse(*s, pen, 100, 100, radius, 1, aspect);
  }
  for (auto p : s->pixels) ASSERT_EQ(p, 0);
  EXPECT_EQ(pen.x, 1);
}

}  // namespace
}  // namespace zod::console
