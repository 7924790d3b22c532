#pragma once
// What the robustness tests share: a fresh game directory a test, its files as bytes, whole runs
// of the game's programs on the headless console, and the faults the system can be made to give
// (a size limit on written files, an immutable file or directory).

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/app/session.h"
#include "tests/support/case_name.h"
#include "tests/support/game_dir.h"
#include "tests/support/screen_rows.h"

namespace zod::robust {

using fixtures::Files;
using fixtures::filesIn;
using fixtures::GameDirTest;
using fixtures::readBytes;

using fixtures::CaseName;

// A shipped data file, as the build leaves it.
std::string shippedFile(const std::string& name);

// A whole run of the programs from `first`, the way the session loop runs them, on the headless
// console with scripted keys, the test date and seed 1. The screen is its text dump when the run
// ended; status is 0 for an orderly end, otherwise the ProgramExit status (3: keys ran out).
struct ProgramRun {
  int status = 0;
  std::string message;  // the ProgramExit message
  std::string screen;   // textDump of the last screen, blanks squeezed (see squeezed)
};
ProgramRun runPrograms(const std::filesystem::path& gameDir, app::ProgramId first,
                       const std::string& keys, std::vector<std::string> arguments = {});

// The same through app::runSession, as the player's command line runs it: --headless, --dir,
// --keys, --seed 1, and --dump into a folder beside the game directory (not in it). stderr is what
// the run wrote there; screen is the last text dump and screens every dump in turn, squeezed.
struct SessionRun {
  int status = 0;
  std::string stderrText;
  std::string screen;
  std::string screens;
};
SessionRun runSessionHeadless(const std::filesystem::path& gameDir, app::ProgramId first,
                              const std::string& keys);

using fixtures::squeezed;

// Writes beyond `bytes` into any file fail (EFBIG), as on a disk that fills up, for as long as
// the object lives. SIGXFSZ is ignored meanwhile, so the write fails instead of the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long oldLimit_;
  void (*oldHandler_)(int);
};

// The file system's immutable flag on a file or directory for as long as the object lives: no
// write, rename, create or delete succeeds there, even for root. ok() is false where the file
// system or the process cannot set it (the test then skips).
class Immutable {
 public:
  explicit Immutable(const std::filesystem::path& path);
  ~Immutable();
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

}  // namespace zod::robust
