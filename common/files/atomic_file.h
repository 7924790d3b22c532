#pragma once
// Writing a whole file so that a crash, a full disk or any other failure leaves either the old
// file or the new one, never a mixture: the bytes go to a temporary file in the same directory,
// are flushed to the disk, and the temporary is renamed over the target.

#include <cstddef>
#include <filesystem>
#include <functional>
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

// The kind of file being written, for a symbolic link found in its place. The link is followed
// only where it is plainly the player's own: to a regular file that accepts takes for a file of
// this kind (a high-score file kept elsewhere, say), or to a file that does not exist yet in a
// folder the player may write. A link to anything else (one planted to reach another file) is
// refused, and nothing changes.
struct FileKind {
  std::string name;                                     // "high-score file", for messages
  std::function<bool(std::string_view bytes)> accepts;  // none: no existing file is one
};

// Replaces target with contents. On failure the target is untouched, the temporary is removed and
// error names the file and the system's reason (or, for a refused link, names the link).
bool writeFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error, const WriteFaults& faults = {},
                         const FileKind& kind = {});

}  // namespace zod::files
