/*
 * Moves whole strings to and from files in the test's directory, in binary mode so that line ends
 * stay as given.
 */
#include <fstream>
#include <sstream>

#include "temp_dir.h"

namespace zod::files {

void TempDirTest::put(const std::string& name, const std::string& contents) const {
  std::ofstream(dir_ / name, std::ios::binary) << contents;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string TempDirTest::get(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zod::files
