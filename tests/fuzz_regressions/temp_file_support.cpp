#include <fstream>
#include <string>

#include "tests/fuzz_regressions/temp_file.h"
#include "tests/support/unique_dir.h"

namespace zod::fuzz {
namespace {

// Made once and removed at exit: a folder a run made and removed again for every input would
// cost more than most readers. Its name is unique (makeUniqueDir), so runs side by side never
// share it; the fuzz targets use it outside any test, where the test rigs' folders are not to be
// had.
const std::filesystem::path& processDir() {
  struct Dir {
    Dir() {
      std::error_code ec;
      const std::filesystem::path parent = std::filesystem::temp_directory_path(ec);
      std::string error;
      if (!ec) path = fixtures::makeUniqueDir(parent, "zod_fuzz", error);
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const Dir dir;
  return dir.path;
}

}  // namespace

TempFile::TempFile(std::string_view name, Bytes bytes) : dir_(processDir()), path_(dir_ / name) {
  if (dir_.empty()) return;  // no folder to be had: not written
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  file.write(asText(bytes).data(), static_cast<std::streamsize>(bytes.size()));
  written_ = static_cast<bool>(file);
}

TempFile::~TempFile() {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace zod::fuzz
