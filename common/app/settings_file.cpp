/*
 * Turns the window's settings into text and back, and keeps that text in a file. Loading checks
 * what kind of file is at the path, reads it up to a size limit, and hands the text to the parser,
 * which splits it into lines and sets one key per line through a table. One bad line refuses the
 * whole text, and loading then gives the defaults with a warning. Saving writes every key anew
 * from the struct, so comments or spacing added by hand do not survive it.
 */
#include "common/app/settings_file.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "common/files/atomic_file.h"
#include "common/files/read_file.h"

namespace zod::app {
namespace {

using platform::WindowSettings;

// settingsFileText spells this limit out in its own comment text ("1 to 16"), so the two have to
// change together.
constexpr int kMaxScale = 16;

// Strips spaces and tabs only. The result is a view into the caller's text, empty when nothing
// else is there.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A piece of the file for a message: printable ASCII only, and short, so that the warning stays
// one readable line whatever the file holds.
std::string quoted(std::string_view text) {
  constexpr std::size_t kMostShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < kMostShown; ++i) {
    const char c = text[i];
    out += c >= ' ' && c <= '~' ? c : '?';
  }
  if (text.size() > kMostShown) out += "...";
  return out + "'";
}

// Folds only A to Z, so the locale plays no part: "YES" and "On" are taken, while an empty value
// or "y" gives nullopt.
std::optional<bool> truthOf(std::string_view value) {
  std::string lower;
  for (const char c : value) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* yes : {"yes", "on", "true", "1"}) {
    if (lower == yes) return true;
  }
  for (const char* no : {"no", "off", "false", "0"}) {
    if (lower == no) return false;
  }
  return std::nullopt;
}

// The number must fill the whole value: "3" gives 3, but "3x" stops short of the end, "+3" does
// not parse, and 17 is over the limit. A number too big for int comes back as an error in ec.
std::optional<int> scaleOf(std::string_view value) {
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxScale) {
    return std::nullopt;
  }
  return n;
}

struct Key {
  const char* name;
  bool WindowSettings::*flag;  // nullptr: the window scale
};

// A row's index is also its bit in setKey's seen mask, so the table can have no more rows than
// unsigned has bits.
constexpr Key kKeys[] = {
    {"window_scale", nullptr},
    {"fullscreen", &WindowSettings::fullScreen},
    {"aspect_correction", &WindowSettings::aspectCorrection},
    {"integer_scaling", &WindowSettings::integerScaling},
    {"sound", &WindowSettings::sound},
};

// Sets one key from its text; false with the reason in error.
bool setKey(std::string_view key, std::string_view value, WindowSettings& out, unsigned& seen,
            std::string& error) {
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    if (key != kKeys[k].name) continue;
    // For "sound", row 4, the bit is 16; finding it set already means an earlier line named the
    // same key.
    if ((seen & (1u << k)) != 0) {
      error = "'" + std::string(key) + "' is set twice";
      return false;
    }
    seen |= 1u << k;
    if (kKeys[k].flag == nullptr) {
      const std::optional<int> scale = scaleOf(value);
      if (!scale) {
        error = "window_scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                ", not " + quoted(value);
        return false;
      }
      out.scale = *scale;
    } else {
      const std::optional<bool> truth = truthOf(value);
      if (!truth) {
        error = std::string(key) + " takes yes or no, not " + quoted(value);
        return false;
      }
      out.*kKeys[k].flag = *truth;
    }
    return true;
  }
  error = "unknown setting " + quoted(key);
  return false;
}

}  // namespace

bool settingsFilePath(std::filesystem::path& path) {
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is passed over as if unset, and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return false;
  }
  path = base / "zod" / "settings.conf";
  return true;
}

bool parseSettings(std::string_view text, WindowSettings& out, std::string& error) {
  if (text.size() > kMaxSettingsFileBytes) {
    error = "larger than " + std::to_string(kMaxSettingsFileBytes >> 10) + " KiB";
    return false;
  }
  // Lines are applied to a copy, so a fault on a later line cannot leave out half changed.
  WindowSettings read = out;
  unsigned seen = 0;
  int lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    ++lineNumber;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // For a last line without a newline, end is text.size(), so at lands one past it and the loop
    // ends.
    at = end + 1;
    // The carriage return of a CRLF line goes here, since trimmed would leave it on the value.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A "#" cuts the line wherever it stands, even inside a value; with none, find gives npos and
    // substr keeps the whole line.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    std::string why;
    if (equals == std::string_view::npos) {
      why = "not 'key = value': " + quoted(line);
    } else if (setKey(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), read, seen,
                      why)) {
      continue;
    }
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  }
  out = read;
  return true;
}

std::string settingsFileText(const WindowSettings& settings) {
  // Both words are among those truthOf accepts, so a written file reads back.
  const auto yesNo = [](bool b) { return b ? "yes" : "no"; };
  return std::string(
             "# Z O D ! - the window's settings, remembered from one game to the next.\n"
             "# The game rewrites this file when a setting changes with its keys (Alt+Enter,\n"
             "# Ctrl+Plus, Ctrl+Minus, Alt+A, Alt+M); it may be edited by hand as well. Lines are\n"
             "# \"key = value\"; \"#\" starts a comment. A file the game cannot read is ignored,\n"
             "# with a warning, until a setting changes again. --no-config ignores it.\n"
             "\n"
             "# The window's size, a multiple of 320 x 240 (of 320 x 200 without aspect\n"
             "# correction): 1 to 16.\n"
             "window_scale = ") +
         std::to_string(settings.scale) +
         "\n"
         "# Start in full screen: yes or no.\n"
         "fullscreen = " +
         yesNo(settings.fullScreen) +
         "\n"
         "# The picture at 4:3, as the monitor showed it (yes), or with square pixels (no).\n"
         "aspect_correction = " +
         yesNo(settings.aspectCorrection) +
         "\n"
         "# Scale the picture by whole multiples only: yes or no.\n"
         "integer_scaling = " +
         yesNo(settings.integerScaling) +
         "\n"
         "# Sound on (yes) or off (no).\n"
         "sound = " +
         yesNo(settings.sound) + "\n";
}

WindowSettings loadSettings(const std::filesystem::path& path, std::string& warning) {
  WindowSettings settings;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested before ec, because a missing file may set ec too and is no reason for a warning.
  if (status.type() == std::filesystem::file_type::not_found) return settings;
  std::string text;
  std::string error;  // the reader's names the file itself
  // Only a plain file is opened: a pipe or a device put there would hang or flood the start.
  if (ec) {
    error = path.string() + ": " + ec.message();
  } else if (status.type() != std::filesystem::file_type::regular) {
    error = path.string() + ": not a plain file";
  } else if (files::readWholeFile(path, text, error, kMaxSettingsFileBytes)) {
    if (parseSettings(text, settings, error)) return settings;
    error = path.string() + ": " + error;
  }
  warning = error + " (using the default settings)";
  return WindowSettings{};
}

bool saveSettings(const std::filesystem::path& path, const WindowSettings& settings,
                  std::string& error) {
  std::error_code ec;
  // The return value is false for a folder that already exists, so only ec tells a failure.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = "cannot make the folder '" + path.parent_path().string() + "': " + ec.message();
    return false;
  }
  return files::writeFileAtomically(path, settingsFileText(settings), error);
}

}  // namespace zod::app
