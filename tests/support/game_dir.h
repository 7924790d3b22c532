#pragma once
// A game directory of the test's own, for a rig to hold or a fixture to be, and its files as
// bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zod::fixtures {

// The regular files of a directory, name -> bytes.
using Files = std::map<std::string, std::string>;

// The bytes of a file; nullopt when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& path);
Files filesIn(const std::filesystem::path& dir);
// The names in a directory, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& dir);

// A game directory of its own: a "game" folder in a fresh freshTestDir folder, so that what a
// test puts beside it (a sound log, a dump folder) is the test's too.
class GameFolder {
 public:
  GameFolder() = default;  // no folder until make()
  explicit GameFolder(std::string_view prefix) { make(prefix); }
  void make(std::string_view prefix);

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
  void put(const std::string& name, const std::string& bytes) const;
  std::optional<std::string> get(const std::string& name) const;
  // The file's bytes; empty when there is none.
  std::string text(const std::string& name) const { return get(name).value_or(""); }
  std::vector<std::string> listing() const { return namesIn(dir_); }
  Files files() const { return filesIn(dir_); }

 protected:
  std::filesystem::path dir_;  // the game directory; a test may point it elsewhere
};

class GameDirTest : public ::testing::Test, public GameFolder {
 protected:
  void SetUp() override { make("zod_game"); }
};

}  // namespace zod::fixtures
