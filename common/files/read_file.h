#pragma once
// Reading a whole file into memory, with a clear message when it cannot be read.

#include <cstddef>
#include <filesystem>
#include <string>

namespace zod::files {

// Files the game reads are small; anything larger than this is not one of them.
inline constexpr std::size_t kMaxReadBytes = 16u << 20;

// Reads the whole file into contents. On failure returns false and error names the file and the
// reason (missing, unreadable, too large).
bool readWholeFile(const std::filesystem::path& path, std::string& contents, std::string& error,
                   std::size_t maxBytes = kMaxReadBytes);

}  // namespace zod::files
