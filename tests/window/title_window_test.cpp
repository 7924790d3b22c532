// The set-up program's first screens in the real window, compared with the headless rendering of
// the same moment: the palette menu after the title has been left with a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "common/console/console.h"
#include "common/console/render.h"
#include "common/platform/headless_platform.h"
#include "common/platform/sdl_platform.h"
#include "setup/palette_menu.h"
#include "setup/title_screen.h"
#include "tests/support/test_support.h"
#include "tests/window/game_thread.h"
#include "tests/window/leak_support.h"
#include "tests/window/x11_support.h"

namespace zod {
namespace {

constexpr char kTitle[] = "Z O D !";

// The window, with a switch the test can pull to make it report itself closed, so that the game's
// thread always comes to an end, whatever the X server did with the keys.
class StoppableWindow final : public platform::Platform {
 public:
  StoppableWindow(std::unique_ptr<platform::Platform> window, const std::atomic<bool>& stop)
      : window_(std::move(window)), stop_(stop) {}
  void present(const platform::Frame& frame) override { window_->present(frame); }
  bool pollInput(std::vector<platform::KeyPress>& out) override {
    return !stop_ && window_->pollInput(out);
  }
  void scheduleTone(double hz, std::int64_t start_us, std::int64_t duration_us) override {
    window_->scheduleTone(hz, start_us, duration_us);
  }
  std::int64_t nowMicros() override { return window_->nowMicros(); }
  void waitUntil(std::int64_t wake_us) override {
    // Short naps, so that the switch is seen soon.
    window_->waitUntil(std::min(wake_us, window_->nowMicros() + 20000));
  }
  bool isHeadless() const override { return false; }

 private:
  std::unique_ptr<platform::Platform> window_;
  const std::atomic<bool>& stop_;
};

// The palette menu as the headless console renders it once the title has been left.
platform::Frame headlessPaletteMenu() {
  platform::HeadlessPlatform headless;
  console::Console con(headless, fixtures::scriptedKeys("x"));
  setup::runTitle(con);
  EXPECT_THROW(setup::choosePalette(con), console::ProgramExit);  // stops at its question
  platform::Frame frame;
  console::renderFrame(con.screen(), frame);
  return frame;
}

TEST(TitleWindow, PaletteMenuInTheWindowMatchesTheHeadlessRendering) {
  const testing::TestDisplay display = testing::openTestDisplay(true);
  if (!display.client) GTEST_SKIP() << display.why;
  testing::XClient* x = display.client.get();

  const platform::Frame expected = headlessPaletteMenu();

  // The game runs as a player would have it, on its own thread with its own window.
  std::atomic<bool> stop{false};
  std::string gameError;
  setup::PaletteChoice chosen;
  testing::GameThread game(
      [&] {
        platform::WindowOptions options;
        options.scale = 2;  // 640 x 480
        if (auto sdl = platform::createSdlPlatform(options, gameError)) {
          StoppableWindow window(std::move(sdl), stop);
          try {
            console::Console con(window, {});
            setup::runTitle(con);
            chosen = setup::choosePalette(con);
          } catch (const console::ProgramExit&) {
            gameError = "the game was stopped before it chose a palette";
          }
          testing::keepGraphicsDriversLoaded();
        }
      },
      [&] { stop = true; });  // in case a key never arrived: the game's thread ends either way

  ASSERT_TRUE(testing::waitFor([&] { return game.finished() || x->findWindow(kTitle) != 0; }));
  ASSERT_FALSE(game.finished()) << "the window never opened: " << gameError;
  // The window as it is now, each time: the one seen first may be gone.
  ASSERT_TRUE(x->pressChord(x->findWindow(kTitle), {"x"}));  // noticed at the end of a stroke
  std::string fault = "no screenshot";
  testing::waitFor([&] {
    platform::Frame shot;
    if (game.finished() || !x->capture(x->findWindow(kTitle), shot)) return game.finished();
    fault = testing::compareShot(shot, expected, testing::Area{0, 0, 640, 480});
    return fault.empty();
  });
  ASSERT_TRUE(x->pressChord(x->findWindow(kTitle), {"7"}));
  ASSERT_TRUE(game.waitUntilFinished()) << "the palette menu did not take its key";
  EXPECT_EQ(fault, "");
  EXPECT_EQ(chosen.backgroundColour, setup::paletteForChoice(7).backgroundColour);
  EXPECT_EQ(chosen.paletteNumber, 1);
}

}  // namespace
}  // namespace zod
