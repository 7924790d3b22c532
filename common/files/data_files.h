#pragma once
// Where the shipped data files are found: the game directory first (so a player may replace one),
// then the data directory beside the program (PREFIX/share/zod, so an installed tree can move),
// then the installed data directory, then the build tree the program runs from (so the game runs
// before installing).

#include <filesystem>
#include <string>
#include <vector>

namespace zod::files {

// The file that marks a build tree's data folder (never installed).
inline constexpr const char* kBuildTreeMarker = "zod-build-tree";

// The places findDataFile searches, in order.
std::vector<std::filesystem::path> dataSearchPath(const std::filesystem::path& gameDir);

// The first existing file of that name along the search path; the game directory's path when
// there is none, so that the error that follows names where the player would put it.
std::filesystem::path findDataFile(const std::filesystem::path& gameDir, const std::string& name);

}  // namespace zod::files
