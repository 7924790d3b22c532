// Third-party libraries that the window loads keep a few allocations until the process ends
// (D-Bus, the OpenGL driver). They are not the game's leaks; the leak checker is told so.
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/window/leak_support.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:_dri.so\n"
         "leak:libLLVM\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n";
}

namespace zod::testing {

void keepGraphicsDriversLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name != nullptr &&
            (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libLLVM") != nullptr ||
             std::strstr(name, "libGLX_mesa") != nullptr)) {
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        }
        return 0;
      },
      &drivers);
  // Unloaded at exit, their allocations could not be told from the program's own.
  for (const std::string& path : drivers)
    dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace zod::testing
