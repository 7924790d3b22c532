// Placeholder: the PNG writer is being built.
#include "common/console/png.h"

namespace zod::console {

bool writePng(const std::string&, const platform::Frame&, std::string& error) {
  error = "PNG writing is not built yet";
  return false;
}

}  // namespace zod::console
