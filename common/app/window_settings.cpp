#include "common/app/window_settings.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/app/settings_file.h"

namespace zod::app {
namespace {

using platform::WindowSettings;

struct Remembered {
  std::filesystem::path path;
  std::string program;
  WindowSettings stored;  // what the file says, less what this run has not changed itself
  WindowSettings shown;   // what the window had before the change
};

// Only the settings that changed are taken into the file: one the command line set stays out
// of it until the player changes it in the window.
void remember(Remembered& r, const WindowSettings& now) {
  const auto take = [&](auto WindowSettings::*field) {
    if (now.*field != r.shown.*field) r.stored.*field = now.*field;
  };
  take(&WindowSettings::scale);
  take(&WindowSettings::fullScreen);
  take(&WindowSettings::aspectCorrection);
  take(&WindowSettings::integerScaling);
  take(&WindowSettings::sound);
  r.shown = now;
  std::string error;
  if (!saveSettings(r.path, r.stored, error)) {
    std::fprintf(stderr, "%s: the settings are not saved: %s\n", r.program.c_str(), error.c_str());
  }
}

}  // namespace

platform::WindowOptions windowOptionsFor(const Options& options, const std::string& program) {
  platform::WindowOptions window;
  std::filesystem::path path;
  const bool useFile = !options.noConfig && settingsFilePath(path);
  WindowSettings stored;
  if (useFile) {
    std::string warning;
    stored = loadSettings(path, warning);
    if (!warning.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), warning.c_str());
  }
  static_cast<WindowSettings&>(window) = stored;
  if (options.fullScreen) window.fullScreen = true;
  if (options.integerScaling) window.integerScaling = true;
  if (useFile) {
    auto r = std::make_shared<Remembered>(Remembered{path, program, stored, window});
    window.settingsChanged = [r](const WindowSettings& now) { remember(*r, now); };
  }
  return window;
}

}  // namespace zod::app
