#pragma once
// Writing a whole file so that a crash, a full disk or any other failure leaves either the old
// file or the new one, never a mixture: the bytes go to a temporary file in the same directory,
// are flushed to the disk, and the temporary is renamed over the target.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zod::files {

// Faults to inject, for tests: each step fails as if the system call had failed with errno.
struct WriteFaults {
  // Writing fails once this many bytes are written (never, when all of contents fit).
  std::optional<std::size_t> failAfterBytes;
  bool failSync = false;
  bool failRename = false;
  int error = 5;  // errno to report (EIO)
};

// Whether fileName is the name of a temporary that a write of a file named targetName makes:
// "." + the name + "." + six letters or digits. Names are compared without regard to case, as
// the game directory matches them.
bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName);

// Replaces target with contents. On failure the target is untouched, the temporary is removed and
// error names the file and the system's reason.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error, const WriteFaults& faults = {});

}  // namespace zod::files
