#include "common/files/game_dir.h"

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

std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name) {
  // Every spelling counts the same, the exact one included: with two spellings in the directory,
  // the writer and the reader of a file must still reach the same one.
  std::error_code ec;
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (!sameNameIgnoringCase(candidate, name)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (!best || candidate < *best) best = candidate;
  }
  if (best) return dir / *best;
  // A directory that cannot be listed may still hold the name as written.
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
