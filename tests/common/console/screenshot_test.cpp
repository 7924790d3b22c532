// The screenshot key: the screen at native resolution as zod-NNNN.png in the game directory,
// numbered on from what is there, never replacing a file, taken in the middle of anything.
#include "common/console/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/console/console.h"
#include "common/console/png.h"
#include "common/console/render.h"
#include "tests/support/test_support.h"

namespace zod::console {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;
using platform::KeyPress;

platform::Frame smallFrame(std::uint32_t colour) {
  return platform::Frame{2, 2, std::vector<std::uint32_t>(4, colour)};
}

std::string pngOf(const platform::Frame& frame, const fs::path& dir) {
  std::string error;
  EXPECT_TRUE(writePng((dir / "expected.png").string(), frame, error)) << error;
  const std::string bytes = fixtures::readFile(dir / "expected.png");
  fs::remove(dir / "expected.png");
  return bytes;
}

TEST(Screenshot, TakesTheFirstFreeNumberAndLeavesOthersAlone) {
  const fs::path dir = fixtures::freshTestDir("screenshot");
  fixtures::writeFile(dir / "zod-0001.png", "a player's own file");
  fixtures::writeFile(dir / "zod-0003.png", "another");
  fs::path saved;
  std::string error;
  ASSERT_TRUE(saveScreenshot(dir, smallFrame(0xff0000), saved, error)) << error;
  EXPECT_EQ(saved, dir / "zod-0002.png");
  ASSERT_TRUE(saveScreenshot(dir, smallFrame(0x00ff00), saved, error)) << error;
  EXPECT_EQ(saved, dir / "zod-0004.png");
  EXPECT_EQ(fixtures::readFile(dir / "zod-0001.png"), "a player's own file");
  EXPECT_EQ(fixtures::readFile(dir / "zod-0003.png"), "another");
  EXPECT_TRUE(fixtures::readFile(dir / "zod-0002.png") == pngOf(smallFrame(0xff0000), dir));
  EXPECT_TRUE(fixtures::readFile(dir / "zod-0004.png") == pngOf(smallFrame(0x00ff00), dir));
  // Nothing else is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST(Screenshot, AnUnwritableDirectoryIsReportedAndGetsNothing) {
  const fs::path dir = fixtures::freshTestDir("screenshot");
  fs::path saved;
  std::string error;
  EXPECT_FALSE(saveScreenshot(dir / "missing", smallFrame(0), saved, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  if (geteuid() != 0) {  // the superuser writes anywhere
    chmod(dir.c_str(), 0500);
    EXPECT_FALSE(saveScreenshot(dir, smallFrame(0), saved, error));
    chmod(dir.c_str(), 0700);
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

// A keyboard that gives its presses once, at the first look after it is armed, on a virtual
// clock.
class OneLook final : public platform::Platform {
 public:
  explicit OneLook(std::vector<KeyPress> presses) : presses_(std::move(presses)) {}
  void arm() { armed_ = true; }
  void present(const platform::Frame&) override {}
  bool pollInput(std::vector<KeyPress>& out) override {
    if (!armed_) return true;
    out.insert(out.end(), presses_.begin(), presses_.end());
    presses_.clear();
    return true;
  }
  void scheduleTone(double, std::int64_t, std::int64_t) override {}
  std::int64_t nowMicros() override { return now_us_; }
  void waitUntil(std::int64_t wake_us) override { now_us_ = std::max(now_us_, wake_us); }
  bool isHeadless() const override { return true; }
  void showNotice(const std::string& text) override { notices.push_back(text); }

  std::vector<std::string> notices;

 private:
  std::vector<KeyPress> presses_;
  bool armed_ = false;
  std::int64_t now_us_ = 0;
};

TEST(Screenshot, TheKeySavesTheScreenAndIsNoKeyForTheGame) {
  const fs::path dir = fixtures::freshTestDir("screenshot");
  for (const KeyPress& key : {KeyPress{KeyCode::F12, "", false, false, false},
                              KeyPress{KeyCode::Character, "s", false, false, true}}) {
    OneLook keyboard({key, KeyPress{KeyCode::Character, "q", false, false, false}});
    ConsoleOptions options;
    options.screenshotDir = dir.string();
    Console con(keyboard, options);
    con.graphicsScreen();
    con.line(0, 0, 319, 199, 3);
    // The screen as it stands when the key is taken, in the middle of a delay.
    platform::Frame expected;
    renderFrame(con.screen(), expected);
    keyboard.arm();
    con.delay(8);
    EXPECT_EQ(con.pollKey(), "q");
    EXPECT_EQ(con.pollKey(), "");
    EXPECT_EQ(expected.width, 320);
    const std::string shot =
        fixtures::readFile(dir / (key.code == KeyCode::F12 ? "zod-0001.png" : "zod-0002.png"));
    EXPECT_TRUE(shot == pngOf(expected, dir)) << "the screenshot is not the screen";
    // The player is told in the window too, not only on stderr.
    EXPECT_EQ(keyboard.notices, std::vector<std::string>{key.code == KeyCode::F12
                                                             ? "screenshot saved as zod-0001.png"
                                                             : "screenshot saved as zod-0002.png"});
  }
}

}  // namespace
}  // namespace zod::console
