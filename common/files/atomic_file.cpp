#include "common/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/files/game_dir.h"
#include "common/files/read_file.h"

namespace zod::files {
namespace {

std::string describe(const std::filesystem::path& target, const char* step, int err) {
  return target.string() + ": " + step + ": " + std::strerror(err);
}

// Writes all of contents to fd, honouring an injected failure after k bytes.
bool writeAll(int fd, std::string_view contents, const WriteFaults& faults, int& err) {
  std::size_t done = 0;
  while (done < contents.size()) {
    std::size_t chunk = contents.size() - done;
    if (faults.failAfterBytes) {
      if (done >= *faults.failAfterBytes) {
        err = faults.error;
        return false;
      }
      chunk = std::min(chunk, *faults.failAfterBytes - done);
    }
    const ssize_t n = ::write(fd, contents.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a directory that cannot be synced costs nothing but safety.
void syncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The permissions of the file a write replaces, from its look-up: its own when it exists,
// else the usual ones for a new file under the process's umask.
mode_t permissionsOf(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a write of requested replaces: requested itself, or where its chain of links ends
// when that is plainly the player's own file (see FileKind), with the permissions the new file
// gets. False with error naming the link when it is not.
bool replacedFile(const std::filesystem::path& requested, const FileKind& kind,
                  std::filesystem::path& target, mode_t& permissions, std::string& error) {
  namespace fs = std::filesystem;
  // Most often no link: this one look-up then also gives the old file's permissions (a name
  // that cannot be looked up is no file, followed or not).
  struct stat st {};
  const bool exists = ::lstat(requested.c_str(), &st) == 0;
  if (!exists || !S_ISLNK(st.st_mode)) {
    target = requested;
    permissions = permissionsOf(exists ? &st : nullptr);
    return true;
  }
  std::error_code ec;
  fs::path end = requested;
  constexpr int kMostLinks = 40;  // as the system allows
  for (int links = 0; fs::is_symlink(end, ec); ++links) {
    const fs::path next = fs::read_symlink(end, ec);
    if (ec || links == kMostLinks) {
      error = requested.string() +
              ": not written, the link cannot be followed: " + std::strerror(ELOOP);
      return false;
    }
    end = next.is_absolute() ? next : end.parent_path() / next;
  }
  if (end == requested) {
    target = requested;
    permissions = permissionsOf(::stat(requested.c_str(), &st) == 0 ? &st : nullptr);
    return true;
  }
  // The refusal is the game's own: it reads as a write the system did not permit.
  const std::string refused =
      requested.string() + ": not written through the link to " + end.string() + ", ";
  const std::string notPermitted = std::string(": ") + std::strerror(EPERM);
  if (::stat(end.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      error = refused + "which is not a regular file" + notPermitted;
      return false;
    }
    std::string bytes;
    std::string readError;
    if (!kind.accepts || !readWholeFile(end, bytes, readError) || !kind.accepts(bytes)) {
      error = refused + "which is not " + (kind.name.empty() ? "a file of this kind" : kind.name) +
              notPermitted;
      return false;
    }
    target = end;
    permissions = permissionsOf(&st);
    return true;
  }
  const fs::path folder = end.parent_path().empty() ? fs::path(".") : end.parent_path();
  if (errno != ENOENT || !fs::is_directory(folder, ec) ||
      ::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = refused + "in a folder that cannot be written" + notPermitted;
    return false;
  }
  target = end;
  permissions = permissionsOf(nullptr);
  return true;
}

constexpr std::string_view kTemporarySuffix = ".XXXXXX";  // mkstemp fills in the six letters

std::string temporaryPatternFor(const std::filesystem::path& target) {
  return (target.parent_path() / ("." + target.filename().string() + std::string(kTemporarySuffix)))
      .string();
}

}  // namespace

bool isTemporaryNameOf(std::string_view fileName, std::string_view targetName) {
  const std::size_t letters = kTemporarySuffix.size() - 1;
  if (fileName.size() != 1 + targetName.size() + 1 + letters) return false;
  if (fileName.front() != '.' || fileName[1 + targetName.size()] != '.') return false;
  if (!sameNameIgnoringCase(fileName.substr(1, targetName.size()), targetName)) return false;
  const std::string_view filled = fileName.substr(fileName.size() - letters);
  return std::all_of(filled.begin(), filled.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

bool writeFileAtomically(const std::filesystem::path& requested, std::string_view contents,
                         std::string& error, const WriteFaults& faults, const FileKind& kind) {
  std::filesystem::path target;
  mode_t permissions = 0;
  if (!replacedFile(requested, kind, target, permissions, error)) return false;
  const std::filesystem::path dir = target.parent_path();
  const std::string pattern = temporaryPatternFor(target);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = describe(target, "cannot create a temporary file", errno);
    return false;
  }
  const std::string temp(name.data());
  auto fail = [&](const char* step, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = describe(target, step, err);
    return false;
  };
  int err = 0;
  if (::fchmod(fd, permissions) != 0) return fail("cannot set permissions", errno);
  if (!writeAll(fd, contents, faults, err)) return fail("cannot write", err);
  if (faults.failSync) return fail("cannot flush to disk", faults.error);
  if (::fsync(fd) != 0) return fail("cannot flush to disk", errno);
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    error = describe(target, "cannot close", err);
    return false;
  }
  const bool renamed = !faults.failRename && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!renamed) {
    err = faults.failRename ? faults.error : errno;
    ::unlink(temp.c_str());
    error = describe(target, "cannot replace", err);
    return false;
  }
  syncDirectory(dir);
  return true;
}

}  // namespace zod::files
