#pragma once
// The game directory: where the programs read and write their files (default: the current
// directory). The original ran on a file system that ignores case, and its programs name one file
// in two spellings ("RESULTS.dat" written, "results.dat" read), so names are matched without
// regard to case.

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace zod::files {

class GameDir {
 public:
  explicit GameDir(std::filesystem::path root = ".") : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // The name inside the game directory, as written.
  std::filesystem::path join(std::string_view name) const { return root_ / name; }
  // An existing file of that name: the first (in byte order of the names) that matches it without
  // regard to case, the exact spelling counting as any other. Empty when there is none.
  std::optional<std::filesystem::path> find(std::string_view name) const;
  // Where to write a file of that name: an existing file matched as find() does, so that one file
  // stays one file whatever the spelling; otherwise the name as given.
  std::filesystem::path pathForWriting(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

// An existing regular file of that name in dir, matched as GameDir::find does.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      std::string_view name);

// ASCII letters compared without regard to case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zod::files
