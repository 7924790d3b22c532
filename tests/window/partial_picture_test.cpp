// The window's picture redrawn in parts: the parts found between two pictures, and the parts
// drawn, pixel for pixel the picture SDL's own scaling draws whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <random>

#include "common/platform/frame_changes.h"
#include "common/platform/nearest_scaler.h"
#include "common/platform/sdl_picture.h"

namespace zod::platform {
namespace {

// A picture whose every pixel differs from its neighbours, so that a shifted or stretched copy
// cannot pass for it.
Frame pattern(int width, int height, std::uint32_t seed = 0) {
  // The cast comes before the multiplication, so the pixel count is worked out in size_t rather
  // than int.
  Frame frame{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask keeps the top byte zero. Two different seeds within those 24 bits give pictures
      // that differ at every pixel, since the seed is simply xored in.
      frame.pixels[static_cast<std::size_t>(y) * width + x] =
          ((static_cast<std::uint32_t>(x) * 2654435761u) ^
           (static_cast<std::uint32_t>(y) * 40503u) ^ seed) &
          0xFFFFFFu;
    }
  }
  return frame;
}

// Flipping all 24 colour bits changes a pixel whatever its value. The rectangle must lie inside
// the frame, as nothing is clipped here, and overlapping rectangles would turn their shared pixels
// back.
void invert(Frame& frame, PixelRect r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      frame.pixels[static_cast<std::size_t>(y) * frame.width + x] ^= 0xFFFFFFu;
    }
  }
}

// --- what changed ---------------------------------------------------------------------------

struct ChangeCase {
  const char* name;
  std::vector<PixelRect> changed;  // inverted in the second picture
  // Compared as a vector, so the order counts as well: the upper band comes first.
  std::vector<PixelRect> expected;
};

class Changes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, AreFoundAsBandsOfRowsAndTaken) {
  const ChangeCase& c = GetParam();
  Frame shown = pattern(320, 200);
  Frame next = shown;
  for (const PixelRect& r : c.changed) invert(next, r);
  EXPECT_EQ(takeChanges(shown, next), c.expected);
  // takeChanges also brings the shown picture up to date, which is why a second call with the same
  // pair has to come back empty.
  EXPECT_EQ(shown.pixels, next.pixels);
  EXPECT_TRUE(takeChanges(shown, next).empty()) << "taken: nothing is left to change";
}

// Told where the changes lie (here a little wider, and past the picture's edges where they touch
// them), the search finds the same in that area alone.
TEST_P(Changes, AreFoundTheSameWhenLookedForOnlyWhereTheyAre) {
  const ChangeCase& c = GetParam();
  Frame shown = pattern(320, 200);
  Frame next = shown;
  // Grows into the box around all the widened rectangles; a width of 0 means none has been added
  // yet. For "Corners", {-3, -3, 7, 7} and {316, 196, 7, 7} join to {-3, -3, 326, 206}.
  PixelRect around;
  for (const PixelRect& r : c.changed) {
    invert(next, r);
    const PixelRect wider{r.x - 3, r.y - 3, r.w + 6, r.h + 6};
    if (around.w == 0) {
      around = wider;
      continue;
    }
    // The far edges are taken before x and y move, because the old width and height count from the
    // old corner.
    const int right = std::max(around.x + around.w, wider.x + wider.w);
    const int bottom = std::max(around.y + around.h, wider.y + wider.h);
    around.x = std::min(around.x, wider.x);
    around.y = std::min(around.y, wider.y);
    around.w = right - around.x;
    around.h = bottom - around.y;
  }
  EXPECT_EQ(takeChanges(shown, next, around), c.expected);
  EXPECT_EQ(shown.pixels, next.pixels);
}

// Twenty rows, each with an untouched row below it and each starting 2 pixels further right.
// Together they span x from 10 to 50 and y from 0 to 38, hence the single area {10, 0, 41, 39}.
std::vector<PixelRect> everyOtherRow() {
  std::vector<PixelRect> rows;
  for (int y = 0; y < 40; y += 2) rows.push_back(PixelRect{10 + y, y, 3, 1});
  return rows;
}

// In "TwoSpritesSideBySide" rows 138-169 and 150-179 overlap, so the band runs from x 30 to 250
// and y 138 to 180: 220 by 42.
const ChangeCase kChangeCases[] = {
    {"Nothing", {}, {}},
    {"OnePixel", {{5, 7, 1, 1}}, {{5, 7, 1, 1}}},
    {"CursorCell", {{128, 99, 8, 2}}, {{128, 99, 8, 2}}},
    {"Corners", {{0, 0, 1, 1}, {319, 199, 1, 1}}, {{0, 0, 1, 1}, {319, 199, 1, 1}}},
    // Rows that touch make one band, as wide as all of them.
    {"TwoSpritesSideBySide", {{30, 138, 20, 32}, {200, 150, 50, 30}}, {{30, 138, 220, 42}}},
    {"TwoSpritesApart",
     {{30, 10, 20, 8}, {200, 150, 50, 30}},
     {{30, 10, 20, 8}, {200, 150, 50, 30}}},
    {"ManyScatteredRowsMakeOneArea", everyOtherRow(), {{10, 0, 41, 39}}},
};

// GoogleTest puts this in the test's name, so case names must be unique and hold only letters,
// digits and underscores.
std::string changeName(const ::testing::TestParamInfo<ChangeCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(Picture, Changes, ::testing::ValuesIn(kChangeCases), changeName);

TEST(PictureChanges, ANewSizeIsAllNew) {
  Frame shown = pattern(320, 200);
  const Frame next = pattern(640, 200);
  EXPECT_EQ(takeChanges(shown, next), (std::vector<PixelRect>{{0, 0, 640, 200}}));
  EXPECT_EQ(shown.pixels, next.pixels);
  // A default-made frame differs in size too, and must also give one area.
  Frame none;
  EXPECT_EQ(takeChanges(none, next).size(), 1u);
}

// --- drawn in parts ---------------------------------------------------------------------------

struct Output {
  int w, h;
  std::vector<std::uint32_t> pixels;
  // Every output starts with the same fill, so the bars around the picture compare equal unless
  // something draws outside its place.
  explicit Output(int width, int height)
      : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, 0xABCDEFu) {}
  int pitch() const { return w * 4; }
};

// What SDL's software renderer drew: the whole picture stretched by SDL into its place.
Output drawnBySdl(const Frame& frame, int w, int h, PixelRect dest) {
  Output out(w, h);
  // Both surfaces use the vectors' memory directly, without a copy. The cast is there because SDL
  // takes a non-const pointer, though the blit only reads from this surface.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32,
      frame.width * 4, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), w, h, 32, w * 4,
                                                       SDL_PIXELFORMAT_RGB888);
  // A separate SDL_Rect is needed, since SDL_BlitScaled writes the clipped rectangle back into it.
  SDL_Rect rect{dest.x, dest.y, dest.w, dest.h};
  EXPECT_EQ(SDL_BlitScaled(from, nullptr, to, &rect), 0) << SDL_GetError();
  // Freeing these surfaces leaves the pixels alone: they belong to the vectors, so the output can
  // still be returned.
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
  return out;
}

struct ScaleCase {
  const char* name;
  int frameWidth, frameHeight;
  int outputWidth, outputHeight;
  int baseHeight;  // 240 with aspect correction, 200 without
  bool integerScaling;
};

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, PartsDrawnAreSdlsWholePicture) {
  const ScaleCase& c = GetParam();
  const Frame frame = pattern(c.frameWidth, c.frameHeight);
  // The base width is 320 for 640-wide frames as well, so both kinds fill an area of the same
  // proportions.
  const PixelRect dest =
      pictureArea(c.outputWidth, c.outputHeight, c.integerScaling, 320, c.baseHeight);
  const Output sdl = drawnBySdl(frame, c.outputWidth, c.outputHeight, dest);
  const ScaleMap map = sdlScaleMap(frame.width, frame.height, dest.w, dest.h);
  // The map needs one entry for each output column and row of the area; a wrong size stops the
  // test before anything is drawn with it.
  ASSERT_EQ(map.column.size(), static_cast<std::size_t>(dest.w));
  ASSERT_EQ(map.row.size(), static_cast<std::size_t>(dest.h));

  // Whole, then (over a picture drawn whole from another) in random parts and single pixels.
  Output whole(c.outputWidth, c.outputHeight);
  const PixelRect all{0, 0, frame.width, frame.height};
  EXPECT_EQ(drawScaled(frame, all, map, dest, whole.pixels.data(), whole.pitch()), dest);
  EXPECT_TRUE(whole.pixels == sdl.pixels) << "the whole picture";

  Output parts(c.outputWidth, c.outputHeight);
  // The seed makes every pixel of this first picture wrong, so any spot the parts fail to redraw
  // shows up in the last comparison.
  drawScaled(pattern(c.frameWidth, c.frameHeight, 0x5A5A5A), all, map, dest, parts.pixels.data(),
             parts.pitch());
  // A fixed seed, so each run draws the same pieces.
  std::mt19937 random(7);
  std::vector<PixelRect> pieces{{0, 0, 1, 1}, {frame.width - 1, frame.height - 1, 1, 1}};
  // These full-height strips cover the whole frame, as 320 and 640 both divide by 8. The random
  // pieces alone could leave gaps.
  for (int x = 0; x < frame.width; x += 8) pieces.push_back(PixelRect{x, 0, 8, frame.height});
  for (int i = 0; i < 40; ++i) {
    const int x = static_cast<int>(random() % frame.width);
    const int y = static_cast<int>(random() % frame.height);
    // Sizes go up to 40 by 30, cut at the frame's edge: at x 310 of 320 a piece is at most 10
    // wide.
    pieces.push_back(PixelRect{x, y, std::min<int>(frame.width - x, 1 + random() % 40),
                               std::min<int>(frame.height - y, 1 + random() % 30)});
  }
  for (const PixelRect& piece : pieces) {
    const PixelRect drawn = drawScaled(frame, piece, map, dest, parts.pixels.data(), parts.pitch());
    // Even a one-pixel piece has to reach some output column, and none may spill into the bars at
    // the sides.
    EXPECT_GT(drawn.w, 0);
    EXPECT_GE(drawn.x, dest.x);
    EXPECT_LE(drawn.x + drawn.w, dest.x + dest.w);
  }
  EXPECT_TRUE(parts.pixels == sdl.pixels) << "the picture drawn in parts";
}

// The two directions often stretch differently: "TripleWithAspect" takes 320 columns to 960, three
// times, but 200 rows to 720, 3.6 times, so rows repeat unevenly.
const ScaleCase kScaleCases[] = {
    {"OneToOne", 320, 200, 320, 200, 200, false},
    {"AspectAtOne", 320, 200, 320, 240, 240, false},
    {"TripleWithAspect", 320, 200, 960, 720, 240, false},
    {"EightyColumns", 640, 200, 960, 720, 240, false},
    {"OddWindowWithBars", 320, 200, 777, 555, 240, false},
    {"TallOddWindow", 640, 200, 641, 999, 240, false},
    {"SquarePixels", 320, 200, 1000, 700, 200, false},
    {"IntegerScaling", 320, 200, 1000, 700, 240, true},
    {"FullScreen", 320, 200, 1920, 1080, 240, false},
};

std::string scaleName(const ::testing::TestParamInfo<ScaleCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(Picture, Scaling, ::testing::ValuesIn(kScaleCases), scaleName);

}  // namespace
}  // namespace zod::platform
