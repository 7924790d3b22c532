#include "common/files/game_dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace zod::files {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

namespace {

// Whether the entry of that name in dir is a regular file, or a link to one: the listing's own
// answer where it gives one, so that a listing costs no look-up per name.
bool isRegularEntry(const std::filesystem::path& dir, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  struct stat st {};
  return ::stat((dir / entry.d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first (in byte order) regular file in dir whose name matches name without regard to case;
// false when dir cannot be listed to its end.
bool listIgnoringCase(const std::filesystem::path& dir, std::string_view name,
                      std::optional<std::string>& best) {
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return false;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    const std::string_view candidate = entry->d_name;
    if (!sameNameIgnoringCase(candidate, name) || !isRegularEntry(dir, *entry)) continue;
    if (!best || candidate < *best) best = std::string(candidate);
  }
  const bool listedToTheEnd = errno == 0;
  ::closedir(listing);
  return listedToTheEnd;
}

}  // namespace

std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name) {
  // Every spelling counts the same, the exact one included: with two spellings in the directory,
  // the writer and the reader of a file must still reach the same one.
  std::optional<std::string> best;
  const bool listed = listIgnoringCase(dir, name, best);
  if (best) return dir / *best;
  // A directory listed whole has no file of that name; one that cannot be listed may still hold
  // the name as written.
  if (listed) return std::nullopt;
  const std::filesystem::path exact = dir / name;
  std::error_code typeError;
  if (std::filesystem::is_regular_file(exact, typeError)) return exact;
  return std::nullopt;
}

std::optional<std::filesystem::path> GameDir::find(std::string_view name) const {
  return findIgnoringCase(root_, name);
}

std::filesystem::path GameDir::pathForWriting(std::string_view name) const {
  if (auto existing = find(name)) return *existing;
  return join(name);
}

}  // namespace zod::files
