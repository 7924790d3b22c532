#include "common/record/game_file.h"

#include <optional>
#include <system_error>

#include "common/files/atomic_file.h"
#include "common/files/read_file.h"

namespace zod::record {
namespace {

// The file helpers' messages start with the whole path.
std::string shortened(std::string error, const std::filesystem::path& path) {
  const std::string full = path.string();
  if (error.compare(0, full.size(), full) == 0) {
    error.replace(0, full.size(), path.filename().string());
  }
  return error;
}

// Something of that name that is not a file (a folder, a device), whose reading would only fail
// without saying why: what it is, or empty when there is nothing of that name.
std::string whatHoldsTheName(const files::GameDir& dir, std::string_view name) {
  std::error_code ec;
  std::optional<std::filesystem::path> held;
  for (std::filesystem::directory_iterator it(dir.root(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (files::sameNameIgnoringCase(it->path().filename().string(), name)) held = it->path();
  }
  if (!held && std::filesystem::exists(dir.join(name), ec)) held = dir.join(name);
  if (!held) return {};
  return std::filesystem::is_directory(*held, ec) ? "a folder" : "not a regular file";
}

}  // namespace

GameFileRead readGameFile(const files::GameDir& dir, std::string_view name, std::string& text,
                          std::string& error, std::size_t maxBytes) {
  const auto path = dir.find(name);
  if (!path) {
    if (const std::string held = whatHoldsTheName(dir, name); !held.empty()) {
      error = std::string(name) + " is " + held + ", not a file that can be read";
      return GameFileRead::Failed;
    }
    error = std::string(name) + " is missing";
    return GameFileRead::Missing;
  }
  if (!files::readWholeFile(*path, text, error, maxBytes)) {
    error = shortened(error, *path);
    return GameFileRead::Failed;
  }
  return GameFileRead::Read;
}

bool writeGameFile(const files::GameDir& dir, std::string_view name, std::string_view contents,
                   std::string& error, const files::FileKind& kind) {
  const std::filesystem::path path = dir.pathForWriting(name);
  if (files::writeFileAtomically(path, contents, error, {}, kind)) return true;
  error = shortened(error, path);
  return false;
}

}  // namespace zod::record
