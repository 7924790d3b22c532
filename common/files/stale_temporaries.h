#pragma once
// Temporaries that an atomic write left behind when the game was killed half-way: removed when a
// program starts, so that they do not pile up in the game directory.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zod::files {

// No write takes anywhere near this long: a temporary older than this is not one that another
// copy of the game is writing now.
inline constexpr std::chrono::minutes kStaleTemporaryAge{60};

// Removes from dir the regular files named as the temporary of a write of one of names (in any
// spelling of the name) and last changed more than maxAge ago; nothing else. Returns how many
// went. Failures are passed over: a temporary that stays costs only its space.
int removeStaleTemporaries(const std::filesystem::path& dir, const std::vector<std::string>& names,
                           std::chrono::seconds maxAge = kStaleTemporaryAge);

}  // namespace zod::files
