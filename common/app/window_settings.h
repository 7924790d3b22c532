#pragma once
// The window's settings for one run: the settings file's, with the command line's on top. A
// setting the player changes in the window is written back to the file; what the command line
// set for this run is not.

#include <string>

#include "common/app/options.h"
#include "common/platform/window_platform.h"

namespace zod::app {

// Reads the settings file (unless --no-config), warning on stderr in one line, prefixed with
// program, when it is unusable; the options' settingsChanged writes it again.
platform::WindowOptions windowOptionsFor(const Options& options, const std::string& program);

}  // namespace zod::app
