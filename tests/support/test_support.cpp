/*
 * Gives tests their scripted console options, their own folders, a way to run the game in-process
 * and plain file helpers. freshTestDir names a folder after the running test, creates it and hands
 * it to a gtest listener, which deletes or keeps it when that test ends. Bad key tokens and
 * folders that cannot be made are reported by exceptions, so a test stops before it runs on a
 * wrong set-up.
 */
#include "tests/support/test_support.h"

#include "tests/support/unique_dir.h"

#include "app/programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zod::fixtures {

console::ConsoleOptions scriptedKeys(std::string_view tokens, std::string soundLogPath) {
  console::ConsoleOptions options;
  std::string error;
  if (!console::parseKeyTokens(tokens, false, options.script, error)) {
    throw std::invalid_argument(error);
  }
  options.scripted = true;
  options.soundLogPath = std::move(soundLogPath);
  return options;
}

console::ConsoleOptions datedKeys(std::string_view tokens, std::string soundLogPath) {
  console::ConsoleOptions options = scriptedKeys(tokens, std::move(soundLogPath));
  options.fixedDate = kTestDate;
  return options;
}

namespace {

// The folders made for the running test: removed once it has passed (or skipped), kept when it
// failed, and named then, so that a look at what the game left needs no rerun.
class TestDirKeeper final : public ::testing::EmptyTestEventListener {
 public:
  void add(std::filesystem::path dir) { dirs_.push_back(std::move(dir)); }
  // gtest calls this after the fixture has been destroyed, so files the fixture held open are
  // closed before their folder is removed.
  void OnTestEnd(const ::testing::TestInfo& info) override {
    for (const std::filesystem::path& dir : dirs_) {
      if (info.result()->Failed()) {
        std::printf("[  KEPT    ] %s\n", dir.string().c_str());
      } else {
        // The error_code overload keeps a failed removal from throwing out of the listener.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
      }
    }
    dirs_.clear();
  }

 private:
  std::vector<std::filesystem::path> dirs_;
};

// The static's initialiser runs once, on the first folder asked for, so one listener is appended
// however many folders follow.
TestDirKeeper& keeper() {
  // Owned by gtest once appended.
  static TestDirKeeper* const instance = [] {
    auto* made = new TestDirKeeper;
    ::testing::UnitTest::GetInstance()->listeners().Append(made);
    return made;
  }();
  return *instance;
}

// Letters, digits and '_' of the test's name, short enough for any file system.
std::string folderStem(std::string_view prefix) {
  // Prefix "zod_game" in test Suite.Name gives "zod_game_Suite_Name". Outside a running test there
  // is no test info and the prefix stands alone.
  std::string name(prefix);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("_") + info->test_suite_name() + "_" + info->name();
  }
  for (char& c : name) {
    // Parameterised names contain '/', which would otherwise split the path into subfolders. The
    // cast is needed because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name.substr(0, 120);
}

}  // namespace

std::filesystem::path freshTestDir(std::string_view prefix) {
  std::string error;
  const std::filesystem::path dir =
      makeUniqueDir(std::filesystem::path(::testing::TempDir()), folderStem(prefix), error);
  if (dir.empty()) throw std::runtime_error(error);
  keeper().add(dir.string());
  return dir;
}

int runGame(std::vector<std::string> args, app::ProgramId first) {
  // The program name must go in before the pointers are gathered, since inserting moves the
  // strings they point to. args then outlives the call that uses them.
  args.insert(args.begin(), app::programName(first));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::runSession(static_cast<int>(argv.size()), argv.data(), first, gamePrograms());
}

std::vector<std::filesystem::path> textDumps(const std::filesystem::path& dumpDir) {
  std::vector<std::filesystem::path> texts;
  std::error_code ec;
  // With ec given, a dump folder that does not exist yields an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(dumpDir, ec)) {
    if (e.path().extension() == ".txt") texts.push_back(e.path());
  }
  std::sort(texts.begin(), texts.end());  // numbered 0001, 0002, ...
  return texts;
}

void writeFile(const std::filesystem::path& path, std::string_view contents) {
  // Replaces any earlier contents. The temporary stream closes at the end of the statement, so the
  // file can be read back at once.
  std::ofstream(path, std::ios::binary)
      .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A file that cannot be opened reads as empty; use readBytes to tell the two apart.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zod::fixtures
