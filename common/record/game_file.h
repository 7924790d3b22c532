#pragma once
// Reading and replacing the game directory's own files (results, campaign, high scores), whatever
// the case of their names on the disk. Messages name the file, not its whole path, so that they
// fit a line of the screen.

#include <string>
#include <string_view>

#include "common/files/atomic_file.h"
#include "common/files/game_dir.h"
#include "common/files/read_file.h"

namespace zod::record {

enum class GameFileRead { Read, Missing, Failed };

// The whole file into text. Missing: no file of that name; Failed: error says why it could not be
// read (a folder, unreadable, more than maxBytes). On either, text is left as it was.
GameFileRead readGameFile(const files::GameDir& dir, std::string_view name, std::string& text,
                          std::string& error, std::size_t maxBytes = files::kMaxReadBytes);

// Replaces the file (the one found under any case, or a new one) atomically: on failure the old
// file stays whole and error says why. A link in its place is followed only to a file of kind.
bool writeGameFile(const files::GameDir& dir, std::string_view name, std::string_view contents,
                   std::string& error, const files::FileKind& kind = {});

}  // namespace zod::record
