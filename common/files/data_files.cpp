#include "common/files/data_files.h"

#include <system_error>

namespace zod::files {

namespace {

// The data directory of an installation, found from the running program's own place
// (PREFIX/bin/kelmir -> PREFIX/share/zod), so that an installed tree can be moved.
std::filesystem::path dataDirBesideProgram() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path().parent_path() / "share" / "zod";
}

}  // namespace

std::vector<std::filesystem::path> dataSearchPath(const std::filesystem::path& gameDir) {
  std::vector<std::filesystem::path> path{gameDir};
  if (std::filesystem::path beside = dataDirBesideProgram(); !beside.empty()) {
    path.push_back(std::move(beside));
  }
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
