#pragma once
// For readers that take a path: the fuzz input as a file in a folder of this process's own, so
// that parallel runs never share one. The file goes when the object does, the folder at exit.

#include <filesystem>
#include <string_view>

#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {

class TempFile {
 public:
  TempFile(std::string_view name, Bytes bytes);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool written() const { return written_; }
  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
  bool written_ = false;
};

}  // namespace zod::fuzz
