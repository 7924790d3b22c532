// A damaged screen image is told on the bottom rows; where the screen that follows writes there,
// the message waits for a key and then gives the rows back, so that it is neither hidden nor mixed
// with the program's own output. Fleet building and the campaign recap are such screens.
#include "common/app/screen_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files/screen_image_file.h"
#include "common/platform/headless_platform.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

// A 40 x 25 screen of one letter, in the file form.
std::string imageFile(std::size_t dataBytes, char letter = 'L') {
  std::vector<std::uint8_t> data(2000);
  for (std::size_t i = 0; i < data.size(); i += 2) {
    data[i] = static_cast<std::uint8_t>(letter);
    data[i + 1] = 7;
  }
  const std::vector<std::uint8_t> file = files::encodeScreenImage(data);
  return std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(7 + dataBytes));
}

struct DamageCase {
  const char* name;
  std::string contents;  // empty: no file at all
  const char* message;   // where the message starts
};

class DamagedImage : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    dir_ = fixtures::freshTestDir("zod_images");
    if (!GetParam().contents.empty())
      fixtures::writeFile(dir_ / "damaged.bld", GetParam().contents);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string screenText(const console::Console& con) const {
    std::string text;
    for (std::size_t cell = 0; cell < 40 * 25; ++cell) {
      text += static_cast<char>(con.screen().textMemory[cell * 2]);
    }
    return text;
  }

  // Shows the image with `keys` scripted; true when the keys ran out at a wait.
  bool show(console::Console& con, ImageMessage how) {
    try {
      showScreenImage(con, dir_, "damaged.bld", how);
    } catch (const console::ProgramExit& exit) {
      EXPECT_EQ(exit.status, 3) << exit.message;
      return true;
    }
    return false;
  }

  std::filesystem::path dir_;
};

TEST_P(DamagedImage, IsToldUntilAKeyThenLeavesTheRowsToTheScreen) {
  platform::HeadlessPlatform platform;
  {
    console::Console con(platform, fixtures::scriptedKeys(""));
    con.textScreen(40);
    EXPECT_TRUE(show(con, ImageMessage::UntilAKey)) << "no key was awaited";
    EXPECT_NE(screenText(con).find(GetParam().message), std::string::npos) << screenText(con);
  }
  console::Console con(platform, fixtures::scriptedKeys("x"));
  con.textScreen(40);
  EXPECT_FALSE(show(con, ImageMessage::UntilAKey));
  const std::string after = screenText(con);
  EXPECT_EQ(after.find(GetParam().message), std::string::npos) << after;
  // What the file held is still shown; nothing else is.
  const std::string& file = GetParam().contents;
  const std::size_t cellsHeld = file.size() > 7 && file[0] == '\xFD' ? (file.size() - 7) / 2 : 0;
  EXPECT_EQ(after.find_first_not_of('L'), cellsHeld);
  EXPECT_EQ(after.find_first_not_of(' ', cellsHeld), std::string::npos);
}

TEST_P(DamagedImage, StaysWithoutAKeyWhereTheScreenLeavesTheRowsFree) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, fixtures::scriptedKeys(""));
  con.textScreen(40);
  EXPECT_FALSE(show(con, ImageMessage::Stays));
  EXPECT_NE(screenText(con).find(GetParam().message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedImage,
                         ::testing::Values(DamageCase{"Missing", "",
                                                      "Cannot open screen image damaged.bld"},
                                           DamageCase{"Short", imageFile(1200),
                                                      "Screen image damaged.bld is short: 1200"},
                                           DamageCase{"Garbled", "junk that is no image at all",
                                                      "Screen image damaged.bld is not a"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zod::app
