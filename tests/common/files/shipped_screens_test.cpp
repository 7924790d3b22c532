// The shipped screen images: whole, 40 x 25, no blinking attributes, and blank (on black) in
// every cell the programs write into.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/screen_image_file.h"

namespace zod::files {
namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;

struct Cells {
  int row;          // 1-based
  int firstColumn;  // 1-based, inclusive
  int lastColumn;
};

struct ShippedScreen {
  const char* name;
  std::vector<Cells> written;  // where the program prints over the image
};

void PrintTo(const ShippedScreen& screen, std::ostream* os) {
  *os << screen.name;
}

std::vector<Cells> rows(int first, int last, int firstColumn, int lastColumn) {
  std::vector<Cells> out;
  for (int r = first; r <= last; ++r) out.push_back({r, firstColumn, lastColumn});
  return out;
}

std::vector<Cells> join(std::vector<std::vector<Cells>> parts) {
  std::vector<Cells> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const ShippedScreen kScreens[] = {
    // Main menu: the cursor waits at row 21, column 24; messages use rows 24 and 25.
    {"tinit.bld", join({{{21, 24, 40}}, rows(24, 25, 1, 40)})},
    // Fleet building: points line, one row of bars per ship, prompt and refusals.
    {"fleet.bld", join({{{3, 17, 40}}, rows(6, 11, 4, 40), rows(24, 25, 1, 40)})},
    // Winner: the battle's title, both sides' counts, the winner line.
    {"velwin.bld", join({{{4, 11, 40}}, rows(10, 16, 23, 39), {{18, 11, 40}}})},
    // Recap: numbers and messages from column 7 (the completed message from column 5), and
    // "Press any key..." at row 24.
    {"recap.bld", join({rows(10, 17, 7, 40), {{16, 5, 40}, {24, 20, 40}}})},
};

class ShippedScreens : public ::testing::TestWithParam<ShippedScreen> {
 protected:
  void SetUp() override {
    const ScreenImageRead read =
        readScreenImage(std::filesystem::path(ZOD_BUILD_DATA_DIR) / GetParam().name);
    ASSERT_EQ(read.error, "");
    bytes = read.bytes;
  }
  std::uint8_t character(int row, int column) const { return bytes[index(row, column)]; }
  std::uint8_t attribute(int row, int column) const { return bytes[index(row, column) + 1]; }
  static std::size_t index(int row, int column) {
    return static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
  }
  std::vector<std::uint8_t> bytes;
};

TEST_P(ShippedScreens, HoldsOneWhole40By25Screen) {
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(kColumns * kRows * 2));
}

TEST_P(ShippedScreens, CellsTheProgramWritesAreBlankOnBlack) {
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kColumns * kRows * 2));
  for (const Cells& cells : GetParam().written) {
    for (int c = cells.firstColumn; c <= cells.lastColumn; ++c) {
      EXPECT_EQ(character(cells.row, c), ' ') << "row " << cells.row << ", column " << c;
      EXPECT_EQ(attribute(cells.row, c) >> 4, 0) << "row " << cells.row << ", column " << c;
    }
  }
}

// Each program reaches these screens through a mode switch, which turns blinking back on.
TEST_P(ShippedScreens, NoCellBlinks) {
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns && index(r, c) < bytes.size(); ++c) {
      EXPECT_EQ(attribute(r, c) & 0x80, 0) << "row " << r << ", column " << c;
    }
  }
}

// A screen that is all blank would pass the tests above; each one says something.
TEST_P(ShippedScreens, ShowsTheGamesTitle) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) text += static_cast<char>(bytes[i]);
  EXPECT_NE(text.find("Z O D !"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(All, ShippedScreens, ::testing::ValuesIn(kScreens), [](const auto& p) {
  std::string name = p.param.name;
  return name.substr(0, name.find('.'));
});

// The main menu names every key it accepts.
TEST(ShippedScreens, MainMenuNamesItsKeys) {
  const ScreenImageRead read =
      readScreenImage(std::filesystem::path(ZOD_BUILD_DATA_DIR) / "tinit.bld");
  ASSERT_EQ(read.error, "");
  std::string text;
  for (std::size_t i = 0; i < read.bytes.size(); i += 2) text += static_cast<char>(read.bytes[i]);
  for (const char* shown : {"C   Continue", "N   New campaign", "1   First", "2   Second",
                            "3   Third", "4   Fourth", "Any other key"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace zod::files
