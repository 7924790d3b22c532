#pragma once
// Reading one of the game directory's own files (results, campaign, high scores), whatever the case
// of its name on the disk.

#include <string>
#include <string_view>

#include "common/files/game_dir.h"

namespace zod::results {

enum class GameFileRead { Read, Missing, Failed };

// The whole file into text. Missing: no file of that name; Failed: error says why it could not be
// read. On either, text is left as it was.
GameFileRead readGameFile(const files::GameDir& dir, std::string_view name, std::string& text,
                          std::string& error);

}  // namespace zod::results
