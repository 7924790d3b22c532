// The comfort keys in the real window on a private X server: window size steps, aspect
// correction, mute, and which keys go on to the game (full screen needs a window manager, which
// the private server has not: its keys are only seen not to reach the game). Skips when no X
// server can be had.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "common/app/settings_file.h"
#include "common/app/window_settings.h"
#include "common/platform/sdl_platform.h"
#include "tests/support/test_support.h"
#include "tests/window/leak_support.h"
#include "tests/window/x11_support.h"

namespace zod::platform {
namespace {

using zod::testing::Area;
using zod::testing::kPatienceMicros;
using zod::testing::XClient;

// The title while no notice is showing; open() finds the window by it.
constexpr char kTitle[] = "Z O D !";

// A test picture in which a shift or a wrong scale is visible: the value changes every 4 pixels
// across and on every row. At x = 8, y = 2 it is 2 * 37 + 2 * 5 = 84, or 0x54, so the pixel is
// 0x405400.
Frame stripes(int width, int height) {
  Frame frame{width, height, {}};
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(((x / 4) * 37 + y * 5) & 0xff) << 8 | 0x400000;
    }
  }
  return frame;
}

// Runs the real platform and plays the user through the X client x_. A test calls open() first,
// then press() and the waitFor helpers; they all go through pumpUntil(), because the window
// handles its events only while it is polled. Keys meant for the game collect in keys_.
class ComfortWindow : public zod::testing::DisplayTest {
 protected:
  bool needKeys() const override { return true; }
  // The drivers are pinned before the platform goes, since closing it may unload them and the leak
  // checker could then not tell whose allocations are left. The window is closed before the base
  // fixture tears down.
  void TearDown() override {
    zod::testing::keepGraphicsDriversLoaded();
    platform_.reset();
    DisplayTest::TearDown();
  }

  void open(int scale) {
    WindowOptions options;
    options.scale = scale;
    open(options);
  }

  // Shows the picture only after the X client has found the window, and leaves its id in window_
  // for the key presses and screenshots.
  void open(const WindowOptions& options) {
    std::string error;
    platform_ = createSdlPlatform(options, error);
    ASSERT_NE(platform_, nullptr) << error;
    ASSERT_TRUE(pumpUntil([&] { return (window_ = x_->findWindow(kTitle)) != 0; }));
    platform_->present(frame_);
  }

  // Polls until done() holds, and says false after kPatienceMicros. Input is read before each
  // check, so done() sees the newest keys, and it is tried at least once. Between looks it sleeps
  // 20000 microseconds in the platform's own wait.
  bool pumpUntil(const std::function<bool()>& done) {
    const std::int64_t give_up = platform_->nowMicros() + kPatienceMicros;
    for (;;) {
      platform_->pollInput(keys_);
      if (done()) return true;
      if (platform_->nowMicros() > give_up) return false;
      platform_->waitUntil(platform_->nowMicros() + 20000);
    }
  }

  // Presses a chord, then a marker key; once the marker arrives the chord has been handled.
  void press(const std::vector<std::string>& chord) {
    // The chord and the marker go to the same window in this order, so the marker cannot overtake
    // it. This lets a test claim that a key did not come through without waiting out a timeout.
    ASSERT_TRUE(x_->pressChord(window_, chord)) << chord.back();
    ASSERT_TRUE(x_->pressChord(window_, {"z"}));
    ASSERT_TRUE(pumpUntil([&] {
      return !keys_.empty() && keys_.back().code == KeyCode::Character && keys_.back().text == "z";
    })) << chord.back();
    // Only the marker is taken off; whatever the chord itself sent to the game stays in keys_ for
    // the test to inspect.
    keys_.pop_back();
  }

  // Waits for the window to reach the size; the size it has otherwise.
  std::pair<int, int> waitForSize(int width, int height) {
    // Stays 0 x 0 if no screenshot ever succeeds. Otherwise it holds the last size seen, so a
    // failed comparison prints what the window really had.
    std::pair<int, int> size{0, 0};
    pumpUntil([&] {
      Frame shot;
      if (!x_->capture(window_, shot)) return false;
      size = {shot.width, shot.height};
      return shot.width == width && shot.height == height;
    });
    return size;
  }

  // Waits until the given area of the window shows frame_. An empty result means a match,
  // otherwise it is the fault of the last try.
  std::string waitForPicture(Area area) {
    // Starts non-empty, so that a window that can never be captured is not taken for a match.
    std::string fault = "no screenshot";
    pumpUntil([&] {
      Frame shot;
      if (!x_->capture(window_, shot)) return false;
      fault = zod::testing::compareShot(shot, frame_, area);
      return fault.empty();
    });
    return fault;
  }

  std::unique_ptr<Platform> platform_;
  // 0 until open() has found the window.
  unsigned long window_ = 0;
  // Grows over the whole test, as polling appends to it; press() removes its own markers.
  std::vector<KeyPress> keys_;
  // The size of the game's picture, from which all expected window sizes derive.
  Frame frame_ = stripes(320, 200);
};

// With aspect correction one step is 320 x 240, so scale 2 is 640 x 480 and scale 3 is 960 x 720.
// Both Control and Alt work as the modifier.
TEST_F(ComfortWindow, SizeStepsAreWholeMultiplesOfTheFourToThreePicture) {
  open(2);
  ASSERT_EQ(waitForSize(640, 480), std::make_pair(640, 480));
  press({"Control_L", "equal"});
  EXPECT_EQ(waitForSize(960, 720), std::make_pair(960, 720));
  press({"Alt_L", "minus"});
  EXPECT_EQ(waitForSize(640, 480), std::make_pair(640, 480));
  press({"Control_L", "minus"});
  EXPECT_EQ(waitForSize(320, 240), std::make_pair(320, 240));
  press({"Control_L", "minus"});  // one is the least
  EXPECT_EQ(waitForSize(320, 240), std::make_pair(320, 240));
  // From a size in between, the next multiple up.
  x_->resize(window_, 700, 500);
  // Must have arrived before the key is pressed, or the step would start from the old size.
  ASSERT_EQ(waitForSize(700, 500), std::make_pair(700, 500));
  // 700 / 320 and 500 / 240 both lie between 2 and 3, so the step goes to 3 and not to a size 320
  // x 240 larger.
  press({"Control_L", "KP_Add"});
  EXPECT_EQ(waitForSize(960, 720), std::make_pair(960, 720));
  EXPECT_EQ(waitForPicture(Area{0, 0, 960, 720}), "");
}

TEST_F(ComfortWindow, AspectCorrectionOffShowsSquarePixels) {
  open(2);
  ASSERT_EQ(waitForPicture(Area{0, 0, 640, 480}), "");
  press({"Alt_L", "a"});
  // At 8:5 a width of 640 needs a height of 400; the 80 rows left over are split into 40 above and
  // 40 below.
  EXPECT_EQ(waitForPicture(Area{0, 40, 640, 400}), "");  // 8:5, bars above and below
  press({"Alt_L", "a"});
  EXPECT_EQ(waitForPicture(Area{0, 0, 640, 480}), "");
}

TEST_F(ComfortWindow, OnlyTheScreenshotKeysAndTheStandInsGoOnToTheConsole) {
  open(2);
  // Each switch is pressed twice and the size goes up and down again, so the window ends as it
  // began.
  for (const auto& chord : std::vector<std::vector<std::string>>{{"F11"},
                                                                 {"F11"},
                                                                 {"Alt_L", "a"},
                                                                 {"Alt_L", "a"},
                                                                 {"Alt_L", "m"},
                                                                 {"Alt_L", "m"},
                                                                 {"Control_L", "equal"},
                                                                 {"Control_L", "minus"}}) {
    press(chord);
  }
  // Every press() has seen its marker by now, so an empty list means the chords were handled and
  // kept back, not that they are still on their way.
  EXPECT_TRUE(keys_.empty()) << keys_.size() << " keys came through";
  press({"F12"});
  press({"Alt_L", "s"});
  press({"Control_L", "3"});
  // Fatal, because the checks below index the three keys, which come in the order pressed.
  ASSERT_EQ(keys_.size(), 3u);
  EXPECT_EQ(keys_[0].code, KeyCode::F12);
  EXPECT_EQ(keys_[1].text, "s");
  EXPECT_TRUE(keys_[1].alt);
  EXPECT_EQ(keys_[2].text, "3");
  EXPECT_TRUE(keys_[2].ctrl);
}

// SDL's disk driver writes the samples to a file instead of a sound card. The test notes how long
// the file is before each tone and later counts the samples that are not silent in each stretch.
TEST_F(ComfortWindow, MuteSilencesTheSpeakerAndUnmuteBringsItBack) {
  const std::string path = (fixtures::freshTestDir("zod_comfort_mute") / "speaker.raw").string();
  // Both variables have to be set before open(), since SDL reads them when it opens the audio
  // device.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  open(1);
  // The open device keeps writing to disk; a device opened later in this process gets the dummy
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Plays a tone and returns 100 ms after its end, so that it has time to reach the file: 300 ms
  // of tone means a wait of 400000 microseconds. The loop is there because a wait may return
  // early.
  auto sound = [&](std::int64_t ms) {
    const std::int64_t start = platform_->nowMicros();
    platform_->scheduleTone(440, start, ms * 1000);
    const std::int64_t end = start + (ms + 100) * 1000;
    while (platform_->nowMicros() < end) platform_->waitUntil(end);
  };
  // Opened at its end, the file tells its length in bytes, and two bytes make a sample. A file not
  // there yet counts as 0.
  auto samplesSoFar = [&] {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(in ? static_cast<std::streamoff>(in.tellg()) : 0) / 2;
  };
  press({"Alt_L", "m"});
  // Taken after press() has returned, so the mute is already in force for everything from here on.
  const std::size_t mutedFrom = samplesSoFar();
  sound(300);
  press({"Alt_L", "m"});
  const std::size_t soundFrom = samplesSoFar();
  sound(300);
  // The platform is closed here rather than in TearDown, so that the sound device finishes the
  // file before it is read; the drivers are pinned first for the same reason as there.
  zod::testing::keepGraphicsDriversLoaded();
  platform_.reset();

  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "the disk device wrote nothing";
  std::vector<std::int16_t> samples;
  // A lone last byte makes read() fail and is dropped.
  for (std::int16_t v = 0; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  std::remove(path.c_str());
  // Counts the samples other than zero from `from` up to but not including `to`, cut off at the
  // end of what was written.
  auto loud = [&](std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) n += samples[i] != 0;
    return n;
  };
  // Not one sample may differ from zero between the two marks, while after the second mark more
  // than 4410 must, a bound low enough to leave room for silence around the tone.
  EXPECT_EQ(loud(mutedFrom, soundFrom), 0u) << "sound while muted";
  EXPECT_GT(loud(soundFrom, samples.size()), 44100u / 10) << "no sound after unmuting";
}

TEST_F(ComfortWindow, TheSettingsGivenShapeTheWindowFromTheStart) {
  WindowOptions options;
  options.scale = 2;
  options.aspectCorrection = false;  // square pixels: a multiple of 320 x 200
  open(options);
  EXPECT_EQ(waitForSize(640, 400), std::make_pair(640, 400));
  EXPECT_EQ(waitForPicture(Area{0, 0, 640, 400}), "");
}

// Each report carries the full settings, not just the one that changed, so whoever stores them can
// write the latest report as it is.
TEST_F(ComfortWindow, EveryComfortKeyThatChangesASettingReportsThemAll) {
  std::vector<WindowSettings> reports;
  WindowOptions options;
  options.scale = 2;
  options.settingsChanged = [&](const WindowSettings& now) { reports.push_back(now); };
  open(options);
  // Default settings stand in while there is no report, which keeps back() off an empty vector.
  const auto last = [&] { return reports.empty() ? WindowSettings{} : reports.back(); };
  press({"Alt_L", "a"});
  EXPECT_FALSE(last().aspectCorrection);
  press({"Alt_L", "m"});
  EXPECT_FALSE(last().sound);
  // The earlier change is still in the later report.
  EXPECT_FALSE(last().aspectCorrection);
  press({"Control_L", "equal"});
  EXPECT_EQ(last().scale, 3);
  press({"Control_L", "minus"});
  press({"Control_L", "minus"});
  // From 3 the two steps lead over 2 to 1, with a report for each.
  EXPECT_EQ(last().scale, 1);
  const std::size_t before = reports.size();
  press({"Control_L", "minus"});  // one is the least: nothing changed, nothing to report
  press({"F12"});                 // a screenshot is no setting
  EXPECT_EQ(reports.size(), before);
  // Alt+A, Alt+M, one step up and two down make five.
  ASSERT_EQ(before, 5u);
  // The first report, for Alt+A alone, still has the scale given at the start and the sound on.
  EXPECT_EQ(reports[0].scale, 2);
  EXPECT_TRUE(reports[0].sound);
}

// The whole way from a key in the window to the player's settings file.
TEST_F(ComfortWindow, AComfortKeyWritesTheSettingsFileButNotTheCommandLinesSettings) {
  const std::filesystem::path config = zod::fixtures::freshTestDir("zod_comfort_config");
  const std::filesystem::path file = config / "zod" / "settings.conf";
  // The file is written before the options are built, because they are read from it.
  std::filesystem::create_directories(file.parent_path());
  zod::fixtures::writeFile(file, "window_scale = 2\n");
  // Needed only while windowOptionsFor() runs: the key pressed after the variable is gone still
  // saves to this file, so the place is settled by then.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  app::Options command;
  // Given on the command line only; the file does not mention it, and it must stay out when a
  // comfort key saves the rest.
  command.integerScaling = true;
  const WindowOptions options = app::windowOptionsFor(command, "kelmir");
  unsetenv("XDG_CONFIG_HOME");
  open(options);
  EXPECT_EQ(waitForSize(640, 480), std::make_pair(640, 480));
  EXPECT_EQ(zod::fixtures::readFile(file), "window_scale = 2\n") << "read, not written";
  press({"Alt_L", "m"});
  WindowSettings saved;
  std::string error;
  // Parsed rather than compared as text, so the test does not depend on how the file is laid out.
  ASSERT_TRUE(app::parseSettings(zod::fixtures::readFile(file), saved, error)) << error;
  EXPECT_FALSE(saved.sound);
  // The value read from the file survives the rewrite.
  EXPECT_EQ(saved.scale, 2);
  EXPECT_FALSE(saved.integerScaling) << "the command line's setting went into the file";
  std::filesystem::remove_all(config);
}

TEST_F(ComfortWindow, ANoticeShowsInTheTitleBarForAFewSeconds) {
  open(1);
  platform_->showNotice("screenshot saved as zod-0001.png");
  // Comparing with window_ makes sure that the same window was renamed. The second wait sees the
  // plain title return by itself, so kPatienceMicros has to be longer than a notice lasts.
  EXPECT_TRUE(pumpUntil(
      [&] { return x_->findWindow("Z O D ! - screenshot saved as zod-0001.png") == window_; }));
  EXPECT_TRUE(pumpUntil([&] { return x_->findWindow(kTitle) == window_; }));
}

}  // namespace
}  // namespace zod::platform
