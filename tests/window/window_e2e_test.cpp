// The real window on a private X server: what it shows, the keys it reads, and its close button.
// Skips when no X server can be started.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <tuple>

#include "common/platform/sdl_platform.h"
#include "common/platform/window_icon.h"
#include "tests/support/test_support.h"
#include "tests/window/leak_support.h"
#include "tests/window/x11_support.h"

namespace zod::platform {
namespace {

using zod::testing::Area;
using zod::testing::compareShot;
using zod::testing::kPatienceMicros;
using zod::testing::XClient;

constexpr char kTitle[] = "Z O D !";

// A picture whose every pixel differs from its neighbours, so that a shifted, flipped or
// stretched copy cannot pass for it.
Frame testPattern(int width, int height) {
  Frame frame{width, height, {}};
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto r = static_cast<std::uint32_t>((x * 7 + y * 3) & 0xff);
      const auto g = static_cast<std::uint32_t>((x * 5 + y * 11 + 64) & 0xff);
      const auto b = static_cast<std::uint32_t>((x ^ y) * 13 & 0xff);
      frame.pixels[static_cast<std::size_t>(y) * width + x] = r << 16 | g << 8 | b;
    }
  }
  return frame;
}

// The audio path runs, but into no device.
class WindowTest : public zod::testing::DisplayTest {
 protected:
  void TearDown() override {
    closeWindow();
    DisplayTest::TearDown();
  }

  void closeWindow() {
    zod::testing::keepGraphicsDriversLoaded();
    platform_.reset();
  }

  // Opens the window and waits until it is on the screen.
  void open(const WindowOptions& options) {
    std::string error;
    platform_ = createSdlPlatform(options, error);
    ASSERT_NE(platform_, nullptr) << error;
    ASSERT_TRUE(pumpUntil([&] { return (window_ = x_->findWindow(kTitle)) != 0; }))
        << "no window titled " << kTitle;
  }

  bool waitForSoundThread(bool runs);

  // Lets the platform handle its events until done() holds, waiting step_us between looks; false
  // if it never does.
  bool pumpUntil(const std::function<bool()>& done, std::int64_t step_us = 20000) {
    const std::int64_t give_up = platform_->nowMicros() + kPatienceMicros;
    for (;;) {
      open_ = platform_->pollInput(keys_);
      if (done()) return true;
      if (platform_->nowMicros() > give_up) return false;
      platform_->waitUntil(platform_->nowMicros() + step_us);
    }
  }

  // Waits for the window to show frame in area; the last difference found otherwise.
  std::string waitForPicture(const Frame& frame, Area area) {
    std::string fault = "no screenshot";
    pumpUntil([&] {
      Frame shot;
      if (!x_->capture(window_, shot)) return false;
      fault = compareShot(shot, frame, area);
      return fault.empty();
    });
    return fault;
  }

  std::unique_ptr<Platform> platform_;
  unsigned long window_ = 0;
  std::vector<KeyPress> keys_;
  bool open_ = true;
};

// --- pictures ------------------------------------------------------------------------------

enum class Disturbance { None, Resize, HideAndShow };

struct PictureCase {
  const char* name;
  int frameWidth, frameHeight;
  bool integerScaling;
  Disturbance disturbance;
  int windowWidth, windowHeight;  // after a resize
  Area expected;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

// Each case runs on SDL's software renderer and on OpenGL (a player's usual one; on a virtual X
// server it is emulated, which the backend would otherwise avoid).
using PictureParam = std::tuple<PictureCase, const char*>;

class WindowPicture : public WindowTest, public ::testing::WithParamInterface<PictureParam> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setenv("SDL_RENDER_DRIVER", std::get<1>(GetParam()), 1);
  }
  void TearDown() override {
    WindowTest::TearDown();
    unsetenv("SDL_RENDER_DRIVER");
  }
};

TEST_P(WindowPicture, ShowsTheFrameAtFourToThree) {
  const PictureCase& c = std::get<0>(GetParam());
  WindowOptions options;
  options.scale = 2;  // 640 x 480
  options.integerScaling = c.integerScaling;
  open(options);
  const Frame frame = testPattern(c.frameWidth, c.frameHeight);
  platform_->present(frame);
  if (c.disturbance != Disturbance::None) {
    // The picture must come back by itself, without another present.
    ASSERT_EQ(waitForPicture(frame, Area{0, 0, 640, 480}), "");
    if (c.disturbance == Disturbance::Resize) {
      x_->resize(window_, c.windowWidth, c.windowHeight);
    } else {
      x_->hide(window_);
      ASSERT_TRUE(pumpUntil([&] { return x_->findWindow(kTitle) == 0; }));
      x_->show(window_);
    }
  }
  EXPECT_EQ(waitForPicture(frame, c.expected), "");
}

const PictureCase kPictureCases[] = {
    {"Graphics", 320, 200, false, Disturbance::None, 0, 0, {0, 0, 640, 480}},
    {"EightyColumns", 640, 200, false, Disturbance::None, 0, 0, {0, 0, 640, 480}},
    {"WideWindowHasBarsLeftAndRight",
     320,
     200,
     false,
     Disturbance::Resize,
     900,
     480,
     {130, 0, 640, 480}},
    {"TallWindowHasBarsAboveAndBelow",
     640,
     200,
     false,
     Disturbance::Resize,
     640,
     700,
     {0, 110, 640, 480}},
    {"FreeScalingFillsTheWindowsHeight",
     320,
     200,
     false,
     Disturbance::Resize,
     1000,
     700,
     {33, 0, 933, 700}},
    {"IntegerScalingTakesWholeMultiples",
     320,
     200,
     true,
     Disturbance::Resize,
     1000,
     700,
     {180, 110, 640, 480}},
    {"RepaintsWhenShownAgain", 320, 200, false, Disturbance::HideAndShow, 0, 0, {0, 0, 640, 480}},
};

std::string pictureName(const ::testing::TestParamInfo<PictureParam>& c) {
  return std::string(std::get<0>(c.param).name) + "_" + std::get<1>(c.param);
}
INSTANTIATE_TEST_SUITE_P(Window, WindowPicture,
                         ::testing::Combine(::testing::ValuesIn(kPictureCases),
                                            ::testing::Values("software", "opengl")),
                         pictureName);

// --- pictures redrawn in parts --------------------------------------------------------------

struct PartialCase {
  const char* name;
  bool integerScaling;
  int windowWidth, windowHeight;  // resized to after the first picture, when not 640 x 480
  Area area;                      // where the picture then stands
  std::vector<Area> changes;      // inverted in the second picture
};

void PrintTo(const PartialCase& c, std::ostream* out) {
  *out << c.name;
}

// On the window's own surface (SDL's software renderer, or none) a new picture redraws only what
// changed; the window must then hold exactly what a whole redraw of it gives.
class WindowPartial : public WindowTest, public ::testing::WithParamInterface<PartialCase> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  void TearDown() override {
    WindowTest::TearDown();
    unsetenv("SDL_RENDER_DRIVER");
  }
};

TEST_P(WindowPartial, ChangesDrawnAloneLeaveTheWindowAsAWholeRedraw) {
  const PartialCase& c = GetParam();
  WindowOptions options;
  options.scale = 2;  // 640 x 480
  options.integerScaling = c.integerScaling;
  const Frame first = testPattern(320, 200);
  Frame second = first;
  for (const Area& r : c.changes) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) second.pixels[y * 320 + x] ^= 0xffffff;
    }
  }
  const bool resized = c.windowWidth != 640 || c.windowHeight != 480;

  // In parts: the first picture drawn whole (again after the resize), then the second over it.
  open(options);
  platform_->present(first);
  ASSERT_EQ(waitForPicture(first, Area{0, 0, 640, 480}), "");
  if (resized) {
    x_->resize(window_, c.windowWidth, c.windowHeight);
    ASSERT_EQ(waitForPicture(first, c.area), "");
  }
  platform_->present(second);
  ASSERT_EQ(waitForPicture(second, c.area), "");
  Frame inParts;
  ASSERT_TRUE(x_->capture(window_, inParts));
  closeWindow();

  // Whole: a new window of that size shows the second picture at once.
  open(options);
  if (resized) x_->resize(window_, c.windowWidth, c.windowHeight);
  platform_->present(second);
  ASSERT_EQ(waitForPicture(second, c.area), "");
  Frame whole;
  ASSERT_TRUE(x_->capture(window_, whole));

  ASSERT_EQ(inParts.width, whole.width);
  ASSERT_EQ(inParts.height, whole.height);
  const auto differs =
      std::mismatch(inParts.pixels.begin(), inParts.pixels.end(), whole.pixels.begin());
  if (differs.first != inParts.pixels.end()) {
    const auto at = differs.first - inParts.pixels.begin();
    ADD_FAILURE() << "window pixel (" << at % whole.width << "," << at / whole.width << ") is "
                  << std::hex << *differs.first << " drawn in parts, " << *differs.second
                  << " drawn whole";
  }
}

const PartialCase kPartialCases[] = {
    {"CursorCell", false, 640, 480, {0, 0, 640, 480}, {{128, 96, 8, 8}}},
    {"CornersAfterAResize", false, 777, 555, {18, 0, 740, 555}, {{0, 0, 1, 1}, {319, 199, 1, 1}}},
    {"SpritesAfterAResize",
     false,
     1000,
     700,
     {33, 0, 933, 700},
     {{30, 138, 220, 32}, {100, 20, 16, 16}}},
    {"IntegerScalingAfterAResize",
     true,
     1000,
     700,
     {180, 110, 640, 480},
     {{160, 100, 1, 1}, {0, 50, 320, 2}}},
};

std::string partialName(const ::testing::TestParamInfo<PartialCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(Window, WindowPartial, ::testing::ValuesIn(kPartialCases), partialName);

TEST_F(WindowTest, ALaterFrameReplacesTheFirst) {
  WindowOptions options;
  options.scale = 2;
  open(options);
  platform_->present(testPattern(640, 200));
  ASSERT_EQ(waitForPicture(testPattern(640, 200), Area{0, 0, 640, 480}), "");
  Frame second = testPattern(320, 200);
  for (std::uint32_t& p : second.pixels) p ^= 0xffffff;
  platform_->present(second);
  EXPECT_EQ(waitForPicture(second, Area{0, 0, 640, 480}), "");
}

// The icon launchers and task bars show for the running game: the game's own, built in.
TEST_F(WindowTest, TheWindowCarriesTheGamesIcon) {
  open(WindowOptions{});
  const std::vector<unsigned long> icon = x_->icon(window_);
  ASSERT_GE(icon.size(), 2u) << "the window has no icon";
  ASSERT_EQ(icon[0], static_cast<unsigned long>(kWindowIconWidth));
  ASSERT_EQ(icon[1], static_cast<unsigned long>(kWindowIconHeight));
  const std::size_t count = static_cast<std::size_t>(kWindowIconWidth) * kWindowIconHeight;
  ASSERT_GE(icon.size(), 2 + count);
  std::size_t opaque = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(icon[2 + i] & 0xFFFFFFFFu, kWindowIconPixels[i]) << "pixel " << i;
    opaque += kWindowIconPixels[i] >> 24 == 0xFF;
  }
  EXPECT_GT(opaque, count / 2) << "the icon is mostly see-through: not the game's art";
}

// --- closing and waiting -------------------------------------------------------------------

TEST_F(WindowTest, CloseButtonEndsInput) {
  open(WindowOptions{});
  platform_->present(testPattern(320, 200));
  ASSERT_TRUE(pumpUntil([] { return true; }));
  ASSERT_TRUE(open_);
  x_->requestClose(window_);
  EXPECT_TRUE(pumpUntil([&] { return !open_; }));
  EXPECT_FALSE(platform_->pollInput(keys_));  // and stays closed
}

TEST_F(WindowTest, WaitUntilNeverWakesEarlyWithoutInput) {
  open(WindowOptions{});
  for (std::int64_t wait_us : {1, 700, 15000, 40000}) {
    const std::int64_t wake = platform_->nowMicros() + wait_us;
    platform_->waitUntil(wake);
    EXPECT_GE(platform_->nowMicros(), wake) << wait_us;
  }
}

TEST_F(WindowTest, WaitUntilEndsAtAKeyPress) {
  if (!x_->canSendKeys()) GTEST_SKIP() << "no XTest";
  open(WindowOptions{});
  ASSERT_TRUE(x_->pressChord(window_, {"q"}));
  const std::int64_t wake = platform_->nowMicros() + 30000000;
  platform_->waitUntil(wake);
  EXPECT_LT(platform_->nowMicros(), wake);
  ASSERT_TRUE(platform_->pollInput(keys_));
  ASSERT_EQ(keys_.size(), 1u);
  EXPECT_EQ(keys_[0].text, "q");
}

// A termination signal closes the window in the middle of a long sleep, as its close button
// would, also when another of the program's threads is the one it comes to.
class SignalledWindow : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalledWindow, ASignalClosesTheWindowInTheMiddleOfASleep) {
  open(WindowOptions{});
  platform_->present(testPattern(320, 200));
  ASSERT_TRUE(pumpUntil([] { return true; }));
  ASSERT_TRUE(open_);
  const std::int64_t wake = platform_->nowMicros() + kPatienceMicros;
  const int signal = GetParam();
  std::thread sender([signal] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    raise(signal);
  });
  platform_->waitUntil(wake);
  sender.join();
  EXPECT_LT(platform_->nowMicros(), wake);
  EXPECT_FALSE(platform_->pollInput(keys_));
  closeWindow();
  EXPECT_EQ(std::signal(signal, SIG_DFL), SIG_DFL) << "the default not given back";
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, SignalledWindow, ::testing::Values(SIGTERM, SIGINT));

// --- sound -----------------------------------------------------------------------------------

struct Sounding {
  std::size_t begin, end;  // samples
  int risingEdges;
};

// The stretches of sound, split at silences of 20 ms or more.
std::vector<Sounding> soundings(const std::vector<std::int16_t>& s) {
  constexpr std::size_t kGap = 44100 / 50;
  std::vector<Sounding> out;
  std::size_t silent = kGap;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!out.empty() && i > 0 && s[i - 1] < 0 && s[i] >= 0) ++out.back().risingEdges;
    if (s[i] == 0) {
      ++silent;
      continue;
    }
    if (silent >= kGap) out.push_back(Sounding{i, i, 0});
    silent = 0;
    out.back().end = i + 1;
  }
  return out;
}

TEST_F(WindowTest, ScheduledTonesReachTheSoundDevice) {
  // SDL's "disk" device writes what it is given to a file, at about the pace of a sound card. Its
  // pace wanders with the machine's load, so only what does not depend on it is checked here: the
  // notes, their order and their pitch. Lengths and joins are checked sample by sample in the
  // speaker's own tests.
  const std::string path = (fixtures::freshTestDir("zod_window_speaker") / "speaker.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  open(WindowOptions{});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::int64_t start = platform_->nowMicros();
  platform_->scheduleTone(440, start, 300000);
  platform_->scheduleTone(0, start + 300000, 100000);
  platform_->scheduleTone(880, start + 400000, 200000);
  const std::int64_t end = start + 900000;
  while (platform_->nowMicros() < end) platform_->waitUntil(end);
  closeWindow();

  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "the disk device wrote nothing";
  std::vector<std::int16_t> samples;
  for (std::int16_t v = 0; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  std::remove(path.c_str());
  const std::vector<Sounding> heard = soundings(samples);
  ASSERT_EQ(heard.size(), 2u) << "two notes with a pause between them";
  const double wantHz[] = {440, 880};
  for (std::size_t n = 0; n < 2; ++n) {
    const double ms = static_cast<double>(heard[n].end - heard[n].begin) * 1000 / 44100;
    EXPECT_NEAR(heard[n].risingEdges / ms * 1000, wantHz[n], wantHz[n] * 0.02) << "note " << n;
  }
}

// True while SDL's sound thread (one that wakes for every buffer of sound) is running.
bool soundThreadRuns() {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.starts_with("SDLAudio")) return true;
  }
  return false;
}

// Waits until the sound thread runs (or has stopped); false if it never does. The waits are long
// ones, as at a question: only such a wait lets a silent device rest.
bool WindowTest::waitForSoundThread(bool runs) {
  return pumpUntil([runs] { return soundThreadRuns() == runs; }, 200000);
}

TEST_F(WindowTest, TheSoundDeviceRestsThroughASilenceAndWakesForTheNextTone) {
  const std::string path = (fixtures::freshTestDir("zod_window_rest") / "speaker.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  open(WindowOptions{});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL names its sound thread from inside it, and a busy machine may start it late: wait for it.
  platform_->scheduleTone(440, platform_->nowMicros(), 100000);
  ASSERT_TRUE(waitForSoundThread(true)) << "no sound thread for the first tone";
  ASSERT_TRUE(waitForSoundThread(false)) << "the silent speaker's device still runs";

  const std::int64_t start = platform_->nowMicros();
  platform_->scheduleTone(880, start, 300000);
  const std::int64_t end = start + 700000;
  bool woke = false;
  while (platform_->nowMicros() < end) {
    platform_->waitUntil(platform_->nowMicros() + 10000);
    woke = woke || soundThreadRuns();
  }
  EXPECT_TRUE(woke) << "a tone finds no device";
  closeWindow();

  // The device opened again writes its file anew: the tone after the silence, whole.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t v = 0; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  std::remove(path.c_str());
  const std::vector<Sounding> heard = soundings(samples);
  ASSERT_FALSE(heard.empty()) << "the tone after the silence was not heard";
  const double ms = static_cast<double>(heard.back().end - heard.back().begin) * 1000 / 44100;
  EXPECT_NEAR(heard.back().risingEdges / ms * 1000, 880, 880 * 0.02);
  EXPECT_GT(ms, 250) << "the tone is cut short";
}

// --- keys ------------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  std::vector<std::vector<std::string>> chords;  // pressed one after another
  std::vector<KeyPress> expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

KeyPress character(const char* text, bool shift = false, bool ctrl = false) {
  return KeyPress{KeyCode::Character, text, shift, ctrl, false};
}
KeyPress key(KeyCode code) {
  return KeyPress{code, "", false, false, false};
}

std::string describe(const std::vector<KeyPress>& presses) {
  std::ostringstream out;
  for (const KeyPress& p : presses) {
    out << "[" << static_cast<int>(p.code) << " '" << p.text << "'" << (p.shift ? " shift" : "")
        << (p.ctrl ? " ctrl" : "") << (p.alt ? " alt" : "") << "] ";
  }
  return out.str();
}

class WindowKeys : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, ArriveAsKeyPresses) {
  const KeyCase& c = GetParam();
  if (!x_->canSendKeys()) GTEST_SKIP() << "no XTest";
  open(WindowOptions{});
  for (const auto& chord : c.chords) ASSERT_TRUE(x_->pressChord(window_, chord)) << chord[0];
  pumpUntil([&] { return keys_.size() >= c.expected.size(); });
  // A little longer, for any press that should not have come.
  const std::int64_t settle = platform_->nowMicros() + 200000;
  pumpUntil([&] { return platform_->nowMicros() >= settle; });
  bool same = keys_.size() == c.expected.size();
  for (std::size_t i = 0; same && i < keys_.size(); ++i) {
    const KeyPress& a = keys_[i];
    const KeyPress& b = c.expected[i];
    same = a.code == b.code && a.text == b.text && a.shift == b.shift && a.ctrl == b.ctrl &&
           a.alt == b.alt;
  }
  EXPECT_TRUE(same) << "got " << describe(keys_) << "\nwanted " << describe(c.expected);
}

const KeyCase kKeyCases[] = {
    {"Letter", {{"a"}}, {character("a")}},
    {"ShiftedLetter", {{"Shift_L", "g"}}, {character("G", true)}},
    // The game keeps its own Caps Lock; the system's must not change the letter.
    {"SystemCapsLockIsIgnored",
     {{"Caps_Lock"}, {"b"}, {"Shift_L", "b"}, {"Caps_Lock"}},
     {character("b"), character("B", true)}},
    {"DigitAndShiftedDigit", {{"7"}, {"Shift_L", "1"}}, {character("7"), character("!", true)}},
    {"Punctuation",
     {{"comma"}, {"space"}, {"Shift_L", "slash"}},
     {character(","), character(" "), character("?", true)}},
    {"ControlLetter", {{"Control_L", "c"}}, {character("c", false, true)}},
    {"EditingKeys",
     {{"Return"}, {"Escape"}, {"BackSpace"}, {"Tab"}},
     {key(KeyCode::Enter), key(KeyCode::Escape), key(KeyCode::Backspace), key(KeyCode::Tab)}},
    {"FunctionKeys",
     {{"F1"}, {"F10"}, {"F12"}},
     {key(KeyCode::F1), key(KeyCode::F10), key(KeyCode::F12)}},
    {"CursorAndNavigationKeys",
     {{"Up"},
      {"Down"},
      {"Left"},
      {"Right"},
      {"Home"},
      {"End"},
      {"Prior"},
      {"Next"},
      {"Insert"},
      {"Delete"}},
     {key(KeyCode::Up), key(KeyCode::Down), key(KeyCode::Left), key(KeyCode::Right),
      key(KeyCode::Home), key(KeyCode::End), key(KeyCode::PageUp), key(KeyCode::PageDown),
      key(KeyCode::Insert), key(KeyCode::Delete)}},
    // The keypad reads as keypad keys whatever the system's Num Lock says.
    {"KeypadWithoutNumLock",
     {{"KP_1"}, {"KP_Decimal"}},
     {key(KeyCode::Keypad1), key(KeyCode::KeypadPeriod)}},
    {"KeypadWithNumLock",
     {{"Num_Lock"}, {"KP_9"}, {"KP_0"}, {"Num_Lock"}},
     {key(KeyCode::Keypad9), key(KeyCode::Keypad0)}},
    // Alt+Enter belongs to the window (full screen) and never reaches the game.
    {"AltEnterIsTheWindows", {{"Alt_L", "Return"}, {"x"}}, {character("x")}},
};

std::string keyName(const ::testing::TestParamInfo<KeyCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(Window, WindowKeys, ::testing::ValuesIn(kKeyCases), keyName);

}  // namespace
}  // namespace zod::platform
