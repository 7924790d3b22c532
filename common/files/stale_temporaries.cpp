/*
 * Sweeps one directory, without descending into subfolders, deleting entries that pass tests of
 * name, then file type, then age.
 */
#include "common/files/stale_temporaries.h"

#include <algorithm>

#include "common/files/atomic_file.h"

namespace zod::files {

int removeStaleTemporaries(const std::filesystem::path& dir, const std::vector<std::string>& names,
                           std::chrono::seconds maxAge) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator entries(dir, ec);
  if (ec) return 0;
  // The file clock is the one last_write_time reports in, so the two can be subtracted.
  const fs::file_time_type now = fs::file_time_type::clock::now();
  int removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const bool ours = std::any_of(names.begin(), names.end(), [&](const std::string& target) {
      return isTemporaryNameOf(name, target);
    });
    // A link or a folder of that name is nobody's temporary.
    if (!ours || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    const fs::file_time_type changed = fs::last_write_time(entry.path(), ec);
    // A failed query yields the minimum time, so ec is tested before subtracting. With the default
    // limit, a file exactly 3600 seconds old stays.
    if (ec || now - changed <= maxAge) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace zod::files
