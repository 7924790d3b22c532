#include "common/files/data_files.h"

#include <system_error>

namespace zod::files {

std::vector<std::filesystem::path> dataSearchPath(const std::filesystem::path& gameDir) {
  std::vector<std::filesystem::path> path{gameDir};
#ifdef ZOD_INSTALL_DATA_DIR
  path.emplace_back(ZOD_INSTALL_DATA_DIR);
#endif
#ifdef ZOD_BUILD_DATA_DIR
  path.emplace_back(ZOD_BUILD_DATA_DIR);
#endif
  return path;
}

std::filesystem::path findDataFile(const std::filesystem::path& gameDir, const std::string& name) {
  for (const std::filesystem::path& dir : dataSearchPath(gameDir)) {
    std::error_code ec;
    const std::filesystem::path candidate = dir / name;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return gameDir / name;
}

}  // namespace zod::files
