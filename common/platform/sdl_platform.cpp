// Placeholder: the window backend is being built.
#include "common/platform/sdl_platform.h"

namespace zod::platform {

std::unique_ptr<Platform> createSdlPlatform(const WindowOptions&, std::string& error) {
  error = "the window backend is not built yet";
  return nullptr;
}

}  // namespace zod::platform
