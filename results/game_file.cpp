#include "results/game_file.h"

#include "common/files/read_file.h"

namespace zod::results {

GameFileRead readGameFile(const files::GameDir& dir, std::string_view name, std::string& text,
                          std::string& error) {
  const auto path = dir.find(name);
  if (!path) {
    error = std::string(name) + " is missing";
    return GameFileRead::Missing;
  }
  if (!files::readWholeFile(*path, text, error)) return GameFileRead::Failed;
  return GameFileRead::Read;
}

}  // namespace zod::results
