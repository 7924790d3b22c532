#pragma once
// The window backend: SDL2 video, audio (a square-wave speaker) and keyboard.

#include <memory>
#include <string>

#include "common/platform/platform.h"

namespace zod::platform {

struct WindowOptions {
  bool fullScreen = false;
  bool integerScaling = false;
  int scale = 3;  // initial window size as a multiple of 320 x 240
};

// Opens the window and audio; nullptr with a message in error when SDL cannot start.
std::unique_ptr<Platform> createSdlPlatform(const WindowOptions& options, std::string& error);

}  // namespace zod::platform
