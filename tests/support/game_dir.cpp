/*
 * Moves whole files between a directory and memory as raw bytes, so that tests can compare them
 * exactly. make() creates the folder and keeps its path in dir_; put(), get() and the listings all
 * work from that path, so it must be set before they are used.
 */
#include "tests/support/game_dir.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"

namespace zod::fixtures {

std::optional<std::string> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Files filesIn(const std::filesystem::path& dir) {
  Files found;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // Subfolders are left out, and a file that cannot be opened still gets an entry, with no
    // bytes.
    if (e.is_regular_file()) found[e.path().filename().string()] = readBytes(e.path()).value_or("");
  }
  return found;
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  // directory_iterator promises no order, so sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void GameFolder::make(std::string_view prefix) {
  dir_ = freshTestDir(prefix) / "game";
  std::filesystem::create_directories(dir_);
}

void GameFolder::put(const std::string& name, const std::string& bytes) const {
  writeFile(dir_ / name, bytes);
}

std::optional<std::string> GameFolder::get(const std::string& name) const {
  return readBytes(dir_ / name);
}

}  // namespace zod::fixtures
