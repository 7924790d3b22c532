#pragma once
// The screenshot key's file: the screen at native resolution as zod-NNNN.png in the game
// directory, numbered on from the files already there and never replacing one.

#include <filesystem>
#include <string>

#include "common/platform/platform.h"

namespace zod::console {

// Writes frame as the first free zod-0001.png .. zod-9999.png in dir; false with the reason in
// error when it cannot (the directory then holds no new file).
bool saveScreenshot(const std::filesystem::path& dir, const platform::Frame& frame,
                    std::filesystem::path& saved, std::string& error);

}  // namespace zod::console
