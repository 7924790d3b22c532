#include "common/files/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace zod::files {

namespace {

// The running program's own path, as the system names it (absolute, without "." or ".."
// parts); empty when it does not say. Every place found from the program is worked out from this
// one answer, with plain string steps.
std::string readRunningProgram() {
  std::string exe(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0) return {};
    if (static_cast<std::size_t>(n) < exe.size()) {
      exe.resize(static_cast<std::size_t>(n));
      return exe;
    }
    exe.resize(exe.size() * 2);  // cut short: the path may be longer still
  }
}

// The folder holding an absolute path's last part ("/" for a part at the root).
std::string parentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

// dir / name as std::filesystem joins them: an absolute name stands alone.
std::string joined(std::string_view dir, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The data directory of an installation, found from the running program's own place
// (PREFIX/bin/kelmir -> PREFIX/share/zod), so that an installed tree can be moved.
std::string dataDirBesideProgram(const std::string& exe) {
  if (exe.empty()) return {};
  return joined(joined(parentOf(parentOf(exe)), "share"), "zod");
}

// A program that has not been installed runs from its build tree (build/kelmir, or one folder
// down for tests and tools), whose data folder carries a marker that no installation has. Found
// from the program's place, so that no build path is compiled into the programs.
std::string buildTreeDataDir(const std::string& exe) {
  if (exe.empty()) return {};
  const std::string programDir = parentOf(exe);
  for (const std::string& dir :
       {joined(programDir, "data"), joined(parentOf(programDir), "data")}) {
    if (isRegularFile(joined(dir, kBuildTreeMarker))) return dir;
  }
  return {};
}

// A process's own program never changes, so the system is asked once, not at every search (a
// runner of many battles looks for their data files at each).
const std::string& runningProgram() {
  static const std::string exe = readRunningProgram();
  return exe;
}

// The places after the game directory, in order, each worked out only once the ones before it
// were passed over: `take` says whether to go on. An installed program that finds its file
// never looks for the build tree's marker.
template <typename Take>
void visitShippedDataDirs(Take take) {
  const std::string& exe = runningProgram();
  if (std::string beside = dataDirBesideProgram(exe); !beside.empty() && !take(beside)) return;
#ifdef ZOD_INSTALL_DATA_DIR
  if (!take(std::string(ZOD_INSTALL_DATA_DIR))) return;
#endif
  if (std::string build = buildTreeDataDir(exe); !build.empty()) take(build);
}

}  // namespace

std::vector<std::filesystem::path> dataSearchPath(const std::filesystem::path& gameDir) {
  std::vector<std::filesystem::path> path{gameDir};
  visitShippedDataDirs([&path](const std::string& dir) {
    path.emplace_back(dir);
    return true;
  });
  return path;
}

std::filesystem::path findDataFile(const std::filesystem::path& gameDir, const std::string& name) {
  std::filesystem::path found = gameDir / name;
  if (isRegularFile(found.string())) return found;
  visitShippedDataDirs([&](const std::string& dir) {
    std::string candidate = joined(dir, name);
    if (!isRegularFile(candidate)) return true;
    found = std::move(candidate);
    return false;
  });
  return found;  // the game directory's when no place has it
}

}  // namespace zod::files
