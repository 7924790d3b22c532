#pragma once
// The backend a player sees: SDL's window on a desktop, the page's canvas in a browser. Each
// build links one of the two, and the session opens it through this one name.

#include <functional>
#include <memory>
#include <string>

#include "common/platform/platform.h"

namespace zod::platform {

// What the player sets for the window (with the comfort keys, the command line or the settings
// file), and all that carries over from one run to the next.
struct WindowSettings {
  int scale = 3;  // window size as a multiple of the picture's shape (320 x 240, or 320 x 200)
  bool fullScreen = false;
  bool aspectCorrection = true;  // the picture at 4:3, as the monitor showed it; off: square pixels
  bool integerScaling = false;   // only whole multiples of the picture's shape
  bool sound = true;
  bool operator==(const WindowSettings&) const = default;
};

struct WindowOptions : WindowSettings {
  // Called after a comfort key changed a setting, with every setting as it now is.
  std::function<void(const WindowSettings&)> settingsChanged;
};

// nullptr with a message in error when the backend cannot start.
std::unique_ptr<Platform> createWindowPlatform(const WindowOptions& options, std::string& error);

}  // namespace zod::platform
