// Screen image files: whole, short, long, missing and garbled.
#include "common/files/screen_image_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/app/screen_images.h"
#include "common/platform/headless_platform.h"
#include "tests/support/test_support.h"

namespace zod::files {
namespace {

class ScreenImageFiles : public ::testing::Test {
 protected:
  std::filesystem::path dir = fixtures::freshTestDir("zod_screen_images");
  // The stream is closed when this function returns, so the bytes have reached the file before the
  // caller reads the returned path.
  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  }
};

std::vector<std::uint8_t> pattern(std::size_t n) {
  std::vector<std::uint8_t> data(n);
  // The values wrap modulo 256: 1, 8, 15 and so on to 253, then 4. They repeat only after 256
  // bytes, so a shifted or dropped byte shows up in the comparison.
  for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return data;
}

TEST_F(ScreenImageFiles, WholeImageReadsBackExactly) {
  const auto data = pattern(2000);
  const ScreenImageRead got = readScreenImage(write("a.bld", encodeScreenImage(data)));
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.bytes, data);
}

TEST_F(ScreenImageFiles, ShortImageGivesWhatItHoldsAndSaysSo) {
  auto file = encodeScreenImage(pattern(2000));
  // The header still belongs to an image of 2000 bytes, but only 500 follow it. The reader returns
  // those and sets an error too, so a non-empty error does not mean that bytes is empty.
  file.resize(kScreenImageHeader + 500);
  const ScreenImageRead got = readScreenImage(write("short.bld", file));
  EXPECT_EQ(got.bytes.size(), 500u);
  EXPECT_NE(got.error.find("short.bld"), std::string::npos);
  EXPECT_NE(got.error.find("short"), std::string::npos);
}

TEST_F(ScreenImageFiles, OversizedImageIsReadOnlyAsFarAsTheScreen) {
  auto file = encodeScreenImage(pattern(4000));
  file[5] = 0xFF;  // declares 65535 bytes
  file[6] = 0xFF;
  file.resize(1 << 20, 0x41);  // a megabyte in all
  const ScreenImageRead got = readScreenImage(write("big.bld", file));
  EXPECT_EQ(got.error, "");
  // Neither the declared 65535 nor the megabyte present decides the size: the reader stops at
  // kScreenImageMaxData and reports no error.
  EXPECT_EQ(got.bytes.size(), kScreenImageMaxData);
}

TEST_F(ScreenImageFiles, MissingOrGarbledFilesGiveNoBytesAndNameTheFile) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // An empty file, one that stops after three bytes, and eight characters of text where the header
  // should be.
  const Case cases[] = {{"empty.bld", {}},
                        {"tiny.bld", {0xFD, 0, 0xB8}},
                        {"text.bld", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o'}}};
  for (const Case& c : cases) {
    const ScreenImageRead got = readScreenImage(write(c.name, c.bytes));
    EXPECT_TRUE(got.bytes.empty()) << c.name;
    EXPECT_NE(got.error.find(c.name), std::string::npos) << got.error;
  }
  const ScreenImageRead missing = readScreenImage(dir / "nowhere.bld");
  EXPECT_TRUE(missing.bytes.empty());
  EXPECT_NE(missing.error.find("nowhere.bld"), std::string::npos);
}

TEST_F(ScreenImageFiles, ProgramShowsTheMessageAndGoesOnWithABlankScreen) {
  platform::HeadlessPlatform platform;
  console::Console con(platform, {});
  con.keyLabelsOff();
  con.textScreen(40);
  EXPECT_FALSE(app::showScreenImage(con, dir, "absent-menu.bld"));
  const auto& memory = con.screen().textMemory;
  std::string lastRow;
  // Text memory holds two bytes a cell, the character first. The last of the 25 rows starts at
  // cell 24 * 40 = 960, so this collects the bytes at offsets 1920, 1922 and on to 1998.
  for (int c = 0; c < 40; ++c)
    lastRow += static_cast<char>(memory[static_cast<std::size_t>((24 * 40 + c) * 2)]);
  EXPECT_NE(lastRow.find("absent-menu"), std::string::npos) << lastRow;
  EXPECT_EQ(memory[0], ' ');  // the rest stays blank
}

}  // namespace
}  // namespace zod::files
