#pragma once
// The backend a player sees: SDL's window on a desktop, the page's canvas in a browser. Each
// build links one of the two, and the session opens it through this one name.

#include <memory>
#include <string>

#include "common/platform/platform.h"

namespace zod::platform {

struct WindowOptions {
  bool fullScreen = false;
  bool integerScaling = false;  // only whole multiples of 320 x 240
  int scale = 3;                // initial window size as a multiple of 320 x 240
};

// nullptr with a message in error when the backend cannot start.
std::unique_ptr<Platform> createWindowPlatform(const WindowOptions& options, std::string& error);

}  // namespace zod::platform
