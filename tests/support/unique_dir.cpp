/*
 * Turns a stem into a new folder by having mkdtemp fill in a name template, and reports failure as
 * text with an empty path.
 */
#include "tests/support/unique_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace zod::fixtures {

std::filesystem::path makeUniqueDir(const std::filesystem::path& parent, std::string_view stem,
                                    std::string& error) {
  // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
  // the real path.
  std::string pattern = (parent / (std::string(stem) + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder like " + pattern + ": " + std::strerror(errno);
    return {};
  }
  return pattern;
}

}  // namespace zod::fixtures
