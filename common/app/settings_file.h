#pragma once
// The player's settings file, $XDG_CONFIG_HOME/zod/settings.conf (~/.config/zod/settings.conf):
// the window's settings in lines of "key = value", with "#" comments, written by the game when a
// setting changes and meant to be edited by hand as well.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform/window_platform.h"

namespace zod::app {

// Larger than this, the file is not one the game wrote or a player typed.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;

// Where the file is; false when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set.
bool settingsFilePath(std::filesystem::path& path);

// Reads the text of a settings file; keys it leaves out keep their values in out. False when any
// line is not a known key with a good value, or a key comes twice: out is then untouched and error
// names the first fault in one line.
bool parseSettings(std::string_view text, platform::WindowSettings& out, std::string& error);

// The whole file for these settings, with a comment on each key.
std::string settingsFileText(const platform::WindowSettings& settings);

// The settings in the file at path: the defaults when there is none. A file that cannot be read
// or read as settings gives the defaults too, and warning says why in one line.
platform::WindowSettings loadSettings(const std::filesystem::path& path, std::string& warning);

// Writes the file atomically, making its folder when missing; false with the reason in error.
bool saveSettings(const std::filesystem::path& path, const platform::WindowSettings& settings,
                  std::string& error);

}  // namespace zod::app
