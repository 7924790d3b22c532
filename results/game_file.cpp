/*
 * Reads and writes files of the game directory by name, and shortens the helpers' error messages
 * to the bare file name so that they suit a narrow screen.
 */
#include "results/game_file.h"

#include "common/files/atomic_file.h"
#include "common/files/read_file.h"

namespace zod::results {
namespace {

// The file helpers' messages start with the whole path.
std::string shortened(std::string error, const std::filesystem::path& path) {
  const std::string full = path.string();
  // Only a leading path is replaced, "/games/results.dat: ..." becoming "results.dat: ..."; a
  // message that starts otherwise comes back unchanged.
  if (error.compare(0, full.size(), full) == 0) {
    error.replace(0, full.size(), path.filename().string());
  }
  return error;
}

}  // namespace

GameFileRead readGameFile(const files::GameDir& dir, std::string_view name, std::string& text,
                          std::string& error) {
  const auto path = dir.find(name);
  // With no path found there is nothing to shorten, so the message uses the name as asked for.
  if (!path) {
    error = std::string(name) + " is missing";
    return GameFileRead::Missing;
  }
  if (!files::readWholeFile(*path, text, error)) {
    error = shortened(error, *path);
    return GameFileRead::Failed;
  }
  return GameFileRead::Read;
}

bool writeGameFile(const files::GameDir& dir, std::string_view name, std::string_view contents,
                   std::string& error) {
  const std::filesystem::path path = dir.pathForWriting(name);
  if (files::writeFileAtomically(path, contents, error)) return true;
  error = shortened(error, path);
  return false;
}

}  // namespace zod::results
