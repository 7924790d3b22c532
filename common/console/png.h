#pragma once
// A small PNG writer for dumps and screenshots.

#include <string>

#include "common/platform/platform.h"

namespace zod::console {

// Writes the frame as an 8-bit RGB PNG; false (with errno's meaning in error) when it cannot.
bool writePng(const std::string& path, const platform::Frame& frame, std::string& error);

}  // namespace zod::console
