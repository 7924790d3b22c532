#include "common/files/data_files.h"

#include <system_error>

namespace zod::files {

namespace {

std::filesystem::path runningProgram() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe;
}

// The data directory of an installation, found from the running program's own place
// (PREFIX/bin/kelmir -> PREFIX/share/zod), so that an installed tree can be moved.
std::filesystem::path dataDirBesideProgram() {
  const std::filesystem::path exe = runningProgram();
  if (exe.empty()) return {};
  return exe.parent_path().parent_path() / "share" / "zod";
}

// A program that has not been installed runs from its build tree (build/kelmir, or one folder
// down for tests and tools), whose data folder carries a marker that no installation has. Found
// from the program's place, so that no build path is compiled into the programs.
std::filesystem::path buildTreeDataDir() {
  const std::filesystem::path exe = runningProgram();
  if (exe.empty()) return {};
  for (const std::filesystem::path& dir :
       {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / kBuildTreeMarker, ec)) return dir;
  }
  return {};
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
  if (std::filesystem::path build = buildTreeDataDir(); !build.empty()) {
    path.push_back(std::move(build));
  }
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
