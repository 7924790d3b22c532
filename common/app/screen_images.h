#pragma once
// Showing a shipped screen image, with the player told when it cannot be shown whole.

#include <filesystem>
#include <string>

#include "common/console/console.h"

namespace zod::app {

// Loads the image into the text screen from offset 0. A missing or damaged file leaves the screen
// blank (or as much as the file held) with a message naming the file on the bottom row; the
// program goes on either way. Returns false when the message was shown.
bool showScreenImage(console::Console& con, const std::filesystem::path& gameDir,
                     const std::string& name);

}  // namespace zod::app
