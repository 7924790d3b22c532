#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/fuzz_regressions/temp_file.h"

namespace zod::fuzz {
namespace {

// Made once and removed at exit: a folder a run made and removed again for every input would
// cost more than most readers.
const std::filesystem::path& processDir() {
  struct Dir {
    Dir()
        : path(std::filesystem::temp_directory_path() /
               ("zod_fuzz_" + std::to_string(::getpid()))) {
      std::error_code ec;
      std::filesystem::create_directories(path, ec);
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
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  file.write(asText(bytes).data(), static_cast<std::streamsize>(bytes.size()));
  written_ = static_cast<bool>(file);
}

TempFile::~TempFile() {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace zod::fuzz
