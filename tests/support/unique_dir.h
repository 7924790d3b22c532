#pragma once
// A folder no other test, run or clone of the suite can have taken: made with mkdtemp, so two runs
// side by side in one temporary folder never meet. Needs nothing of the test framework, so that
// the fuzz targets, which run outside it, make theirs the same way.

#include <filesystem>
#include <string>
#include <string_view>

namespace zod::fixtures {

// A new empty folder in `parent` whose name is `stem` and a unique ending; empty, with the reason
// in error, when it cannot be made.
std::filesystem::path makeUniqueDir(const std::filesystem::path& parent, std::string_view stem,
                                    std::string& error);

}  // namespace zod::fixtures
