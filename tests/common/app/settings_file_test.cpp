// The settings file: what its reader takes and refuses, how a run combines it with the command
// line, and when it is written.
#include "common/app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/app/window_settings.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

using platform::WindowSettings;

// Sets all five fields, so an expected value built here leans on no default. Four flags stand in a
// row and the compiler can't tell them apart: the order is full screen, aspect, integer scaling,
// sound.
WindowSettings settingsOf(int scale, bool full, bool aspect, bool integer, bool sound) {
  WindowSettings s;
  s.scale = scale;
  s.fullScreen = full;
  s.aspectCorrection = aspect;
  s.integerScaling = integer;
  s.sound = sound;
  return s;
}

// The expected value is the whole of the settings, so a case also checks the keys its text leaves
// out.
struct GoodCase {
  const char* name;
  std::string text;
  WindowSettings expected;
};

class SettingsRead : public ::testing::TestWithParam<GoodCase> {};

TEST_P(SettingsRead, TakesWhatAPlayerMightWrite) {
  // Starts from the defaults, which is what a key missing from the text is expected to keep.
  WindowSettings got;
  std::string error;
  ASSERT_TRUE(parseSettings(GetParam().text, got, error)) << error;
  EXPECT_EQ(got, GetParam().expected);
}

// The cases below amount to scale 3, windowed, aspect correction on, integer scaling off and sound
// on. It has to stand above them, since they copy it while the file's globals are being set up
// from top to bottom.
const WindowSettings kDefaults;

// Values are taken in any case, as YES, On and FALSE show, while a key in capitals is among the
// refused cases. The text of some_keys also ends without a newline, so its last line must count
// all the same.
INSTANTIATE_TEST_SUITE_P(
    Good, SettingsRead,
    ::testing::Values(
        GoodCase{"empty", "", kDefaults},
        GoodCase{"only_comments", "# nothing set\n\n   # still nothing\n", kDefaults},
        GoodCase{"as_written", settingsFileText(settingsOf(5, true, false, true, false)),
                 settingsOf(5, true, false, true, false)},
        GoodCase{"some_keys", "sound = off\nwindow_scale=2",
                 settingsOf(2, false, true, false, false)},
        GoodCase{"blanks_tabs_crlf_and_trailing_comments",
                 "\t fullscreen\t=\tYES  # at start\r\ninteger_scaling = On\r\n",
                 settingsOf(3, true, true, true, true)},
        GoodCase{"every_spelling_of_truth",
                 "fullscreen = true\naspect_correction = 0\ninteger_scaling = 1\nsound = FALSE\n",
                 settingsOf(3, true, false, true, false)},
        GoodCase{"scale_at_its_ends", "window_scale = 16\n",
                 settingsOf(16, false, true, false, true)}),
    [](const auto& p) { return std::string(p.param.name); });

// Only a part of the error is compared, so the wording around it may change without touching these
// cases.
struct BadCase {
  const char* name;
  std::string text;
  const char* reason;  // a part of the error
};

class SettingsRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(SettingsRefused, LeavesTheSettingsAloneWithAOneLineReason) {
  // These differ from the defaults, so a refusal that reset the settings would be noticed as well
  // as one that had stored some of the lines.
  WindowSettings got = settingsOf(7, true, false, true, false);
  const WindowSettings before = got;
  std::string error;
  ASSERT_FALSE(parseSettings(GetParam().text, got, error));
  EXPECT_EQ(got, before);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
  // The bound holds for the largest inputs too, so an error may quote only a short piece of the
  // text.
  EXPECT_LT(error.size(), 120u) << error;
  // Only printable ASCII may pass, because the error quotes the player's file and a raw escape
  // sequence would act on the terminal.
  for (const char c : error) EXPECT_TRUE(c >= ' ' && c <= '~') << error;
}

INSTANTIATE_TEST_SUITE_P(
    Garbled, SettingsRefused,
    ::testing::Values(
        BadCase{"no_equals", "sound = no\nfullscreen yes\n", "line 2: not 'key = value'"},
        BadCase{"unknown_key", "volume = 11\n", "line 1: unknown setting 'volume'"},
        BadCase{"key_in_capitals", "SOUND = no\n", "unknown setting"},
        BadCase{"bad_truth", "sound = loud\n", "sound takes yes or no, not 'loud'"},
        BadCase{"empty_value", "fullscreen =\n", "fullscreen takes yes or no"},
        BadCase{"scale_zero", "window_scale = 0\n", "from 1 to 16"},
        BadCase{"scale_too_large", "window_scale = 17\n", "from 1 to 16"},
        BadCase{"scale_with_unit", "window_scale = 3x\n", "not '3x'"},
        BadCase{"scale_negative", "window_scale = -2\n", "from 1 to 16"},
        BadCase{"scale_overflow", "window_scale = 99999999999999999999\n", "from 1 to 16"},
        BadCase{"set_twice", "sound = no\nsound = yes\n", "line 2: 'sound' is set twice"},
        BadCase{"one_bad_line_spoils_all", "window_scale = 4\nsound = maybe\n", "line 2"}),
    [](const auto& p) { return std::string(p.param.name); });

// The junk is 3 << 20 = 3145728 bytes, far over 65536, and is refused for its size. The long line
// has 60005 bytes and stays under that limit, so it reaches the line reader and shows how a key is
// cut in the error. Strings holding NUL bytes are given their length, as they would otherwise end
// at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Hostile, SettingsRefused,
    ::testing::Values(
        BadCase{"megabytes_of_junk", std::string(3u << 20, 'x'), "larger than 64 KiB"},
        BadCase{"control_characters_in_a_key", "so\x1b[2Jund = no\n",
                "unknown setting 'so?[2Jund'"},
        BadCase{"nul_bytes", std::string("sound = n\0o\n", 12), "not 'n?o'"},
        BadCase{"a_very_long_line", std::string(60000, 'k') + " = 1\n", "kkk..."},
        BadCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SettingsText, ReadsBackWhatItWrites) {
  for (const WindowSettings& s : {kDefaults, settingsOf(1, true, false, true, false),
                                  settingsOf(16, false, true, false, true)}) {
    // No value in the list has a scale of 9, so a got that was left untouched can't pass for a
    // match.
    WindowSettings got = settingsOf(9, true, true, true, true);
    std::string error;
    ASSERT_TRUE(parseSettings(settingsFileText(s), got, error)) << error;
    EXPECT_EQ(got, s);
  }
}

// Each test points XDG_CONFIG_HOME at a folder of its own, as the player's ~/.config.
class SettingsFileTest : public ::testing::Test {
 protected:
  // The folder is made here so that a test can write the file straight away. The old variable is
  // kept first, because the tests share one process environment.
  void SetUp() override {
    std::filesystem::create_directories(file.parent_path());
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  // A variable that was not set is removed again, not set to an empty string.
  void TearDown() override {
    if (saved_) {
      setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(config);
  }

  // Must be declared before file, which is built from it: members are initialized in the order of
  // their declaration.
  const std::filesystem::path config = fixtures::freshTestDir("zod_settings");
  const std::filesystem::path file = config / "zod" / "settings.conf";

 private:
  // Holds nothing when the variable was unset, which keeps that apart from one set to an empty
  // value.
  std::optional<std::string> saved_;
};

TEST_F(SettingsFileTest, LivesUnderXdgConfigHomeOrElseHomeDotConfig) {
  std::filesystem::path path;
  ASSERT_TRUE(settingsFilePath(path));
  EXPECT_EQ(path, file);
  // Only an absolute path counts in this variable; with a relative one the search falls back to
  // HOME. TearDown puts the old value back.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') GTEST_SKIP() << "HOME is not set";
  ASSERT_TRUE(settingsFilePath(path));
  EXPECT_EQ(path, std::filesystem::path(home) / ".config" / "zod" / "settings.conf");
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsQuietly) {
  std::string warning;
  EXPECT_EQ(loadSettings(file, warning), kDefaults);
  EXPECT_EQ(warning, "");
}

TEST_F(SettingsFileTest, AnUnusableFileGivesTheDefaultsAndAOneLineWarning) {
  // Runs one load and checks the whole shape of the warning: the file's path at the very start,
  // then the reason and what is used instead, with no line break.
  const auto expectWarning = [&](const char* what, const char* reason) {
    std::string warning;
    EXPECT_EQ(loadSettings(file, warning), kDefaults) << what;
    EXPECT_EQ(warning.find(file.string()), 0u) << what << ": " << warning;
    EXPECT_NE(warning.find(reason), std::string::npos) << what << ": " << warning;
    EXPECT_NE(warning.find("using the default settings"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << what << ": " << warning;
  };
  fixtures::writeFile(file, "fullscreen = yes\nsound = perhaps\n");
  expectWarning("garbled", "line 2");
  // A line of # is a valid comment, so nothing but its 100000 bytes can get this file refused.
  fixtures::writeFile(file, std::string(100000, '#'));
  expectWarning("too large", "too large");
  // mkfifo fails on a name that exists, so the plain file has to go first.
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // would hang a reader that opened it
  expectWarning("a pipe", "not a plain file");
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  expectWarning("a folder", "not a plain file");
}

TEST_F(SettingsFileTest, TheFileSetsTheWindowAndTheCommandLineWinsForOneRun) {
  fixtures::writeFile(file, "window_scale = 4\nsound = no\nfullscreen = no\n");
  Options options;
  options.fullScreen = true;
  options.integerScaling = true;
  const platform::WindowOptions window = windowOptionsFor(options, "kelmir");
  // The file gives scale 4 and no sound, the command line overrides its full screen and adds
  // integer scaling, and aspect correction keeps its default. The cast compares just the settings
  // part of the window options.
  EXPECT_EQ(static_cast<const WindowSettings&>(window), settingsOf(4, true, true, true, false));
  // Reading never writes.
  EXPECT_EQ(fixtures::readFile(file), "window_scale = 4\nsound = no\nfullscreen = no\n");

  // The player turns the sound on: the file takes that, but not the command line's settings.
  ASSERT_TRUE(window.settingsChanged);
  // The callback is handed the window's full state, the command line's values among it. Only sound
  // differs from the state at the start, so only sound may reach the file.
  window.settingsChanged(settingsOf(4, true, true, true, true));
  WindowSettings saved;
  std::string error;
  ASSERT_TRUE(parseSettings(fixtures::readFile(file), saved, error)) << error;
  // Full screen and integer scaling are still off here, though the window had both on.
  EXPECT_EQ(saved, settingsOf(4, false, true, false, true));

  // A setting the command line gave, changed by the player, is the player's.
  window.settingsChanged(settingsOf(5, false, true, true, true));
  ASSERT_TRUE(parseSettings(fixtures::readFile(file), saved, error)) << error;
  // Against the call before, the scale went from 4 to 5 and full screen from on to off, so both
  // are now the player's. Integer scaling has not moved since the command line set it, and the
  // file keeps its own value.
  EXPECT_EQ(saved, settingsOf(5, false, true, false, true));
}

TEST_F(SettingsFileTest, AChangeWritesTheFileAndItsFolderWhenThereWasNone) {
  // This remove takes only an empty folder, which it is, as SetUp puts no file in it.
  std::filesystem::remove(file.parent_path());
  const platform::WindowOptions window = windowOptionsFor(Options{}, "kelmir");
  EXPECT_EQ(static_cast<const WindowSettings&>(window), kDefaults);
  // Working out the options creates nothing; the file comes with the first change.
  EXPECT_FALSE(std::filesystem::exists(file));
  window.settingsChanged(settingsOf(3, false, false, false, true));
  EXPECT_EQ(fixtures::readFile(file), settingsFileText(settingsOf(3, false, false, false, true)));
  // Written whole through a temporary: nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(SettingsFileTest, AGarbledFileStaysAsItIsUntilASettingChanges) {
  const std::string garbled = "window_scale = huge\nsound = no\n";
  fixtures::writeFile(file, garbled);
  ::testing::internal::CaptureStderr();
  const platform::WindowOptions window = windowOptionsFor(Options{}, "kelmir");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(static_cast<const WindowSettings&>(window), kDefaults);
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins: program, file, line.
  EXPECT_EQ(said.rfind("kelmir: " + file.string() + ": line 1: window_scale takes", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(fixtures::readFile(file), garbled);
  window.settingsChanged(settingsOf(2, false, true, false, true));
  // The change is saved on top of the defaults, so the sound = no of the garbled file is gone
  // afterwards.
  EXPECT_EQ(fixtures::readFile(file), settingsFileText(settingsOf(2, false, true, false, true)));
}

TEST_F(SettingsFileTest, NoConfigNeitherReadsNorWrites) {
  fixtures::writeFile(file, "window_scale = 6\n");
  Options options;
  options.noConfig = true;
  const platform::WindowOptions window = windowOptionsFor(options, "kelmir");
  EXPECT_EQ(static_cast<const WindowSettings&>(window), kDefaults);
  // An empty callback means that there is nothing to call when a setting changes, so code that
  // reports changes has to test it first.
  EXPECT_FALSE(window.settingsChanged);
  EXPECT_EQ(fixtures::readFile(file), "window_scale = 6\n");
}

// The option and the path in the usage text are checked for each name, as both calls take the
// program's name.
TEST_F(SettingsFileTest, NoConfigIsAnOptionOfEveryProgram) {
  for (const char* program : {"kelmir", "velcora", "sundavor"}) {
    Options options;
    std::string message;
    EXPECT_EQ(parseOptions({"--no-config"}, program, options, message), ParseOutcome::Run)
        << message;
    EXPECT_TRUE(options.noConfig);
    EXPECT_NE(usageText(program).find("~/.config/zod/settings.conf"), std::string::npos);
  }
}

TEST_F(SettingsFileTest, AHeadlessRunNeverLooksAtTheFile) {
  // Garbled on purpose: loading it would give a warning with the word "settings" in it, so silence
  // shows that it was not read.
  const std::string garbled = "window_scale = huge\n";
  fixtures::writeFile(file, garbled);
  const std::filesystem::path dir = fixtures::freshTestDir("zod_settings_game");
  ::testing::internal::CaptureStderr();
  fixtures::runGame({"--headless", "--dir", dir.string(), "--keys", "x"});
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("settings"), std::string::npos) << said;
  EXPECT_EQ(fixtures::readFile(file), garbled);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zod::app
