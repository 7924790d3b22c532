#pragma once
// The window backend: SDL2 video, audio (a square-wave speaker) and keyboard.
// The picture is shown at 4:3 with black bars, re-drawn by itself when the window is resized or
// uncovered; the comfort keys (comfort_keys.h) act on the window, its picture and its sound here,
// all but the screenshot key, which goes on to the console; closing the window makes pollInput
// return false.
// Printable keys carry Shift but never the system's Caps Lock or Num Lock (the game keeps its
// own); the keypad always reads as keypad keys. Without a sound device the game runs silent.

#include <memory>
#include <string>

#include "common/platform/window_platform.h"

namespace zod::platform {

// Opens the window and audio; nullptr with a message in error when SDL cannot start.
// One at a time per process: it starts and stops SDL.
std::unique_ptr<Platform> createSdlPlatform(const WindowOptions& options, std::string& error);

}  // namespace zod::platform
