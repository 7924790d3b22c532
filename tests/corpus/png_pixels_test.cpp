// The corpus compares screens as decoded pixels; the reader must agree with the game's own writer
// and read pictures that another encoder compressed and filtered.
#include <gtest/gtest.h>

#include <set>

#include "common/console/png.h"
#include "tests/corpus/png_pixels.h"
#include "tests/support/test_support.h"

namespace zod::corpus {
namespace {

// A battle screen with every row filter in turn and its data compressed at zlib's level 9.
const std::string kFiltered =
    std::string(ZOD_TEST_DATA_DIR) + "/png/battle-filtered-compressed.png";

TEST(PngPixels, ReadsACompressedFilteredPictureAsTheGameWritesIt) {
  Pixels filtered;
  std::string error;
  ASSERT_TRUE(decodePng(fixtures::readFile(kFiltered), filtered, error)) << error;
  ASSERT_EQ(filtered.width, 320);
  ASSERT_EQ(filtered.height, 200);
  EXPECT_GE(std::set<std::uint32_t>(filtered.rgb.begin(), filtered.rgb.end()).size(), 3u)
      << "a battle screen shows more than two colours";

  const platform::Frame frame{filtered.width, filtered.height, filtered.rgb};
  const std::filesystem::path folder = fixtures::freshTestDir("zod_png");
  const std::string stored = (folder / "stored.png").string();
  ASSERT_TRUE(console::writePng(stored, frame, error)) << error;
  Pixels again;
  ASSERT_TRUE(decodePng(fixtures::readFile(stored), again, error)) << error;
  EXPECT_EQ(again.rgb, filtered.rgb);
}

TEST(PngPixels, RefusesWhatIsNoPicture) {
  const std::string picture = fixtures::readFile(kFiltered);
  Pixels out;
  std::string error;
  EXPECT_FALSE(decodePng("not a picture", out, error));
  EXPECT_FALSE(decodePng(picture.substr(0, picture.size() / 2), out, error)) << "cut short";
  std::string garbled = picture;
  for (std::size_t i = 60; i < 200 && i < garbled.size(); ++i) garbled[i] = '\xFF';
  EXPECT_FALSE(decodePng(garbled, out, error)) << "garbled image data";
}

}  // namespace
}  // namespace zod::corpus
