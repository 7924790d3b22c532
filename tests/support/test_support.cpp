#include "tests/support/test_support.h"

#include "app/programs.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::filesystem::path freshTestDir(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(prefix) + "_" + info->test_suite_name() + "_" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

int runGame(std::vector<std::string> args, app::ProgramId first) {
  args.insert(args.begin(), app::programName(first));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return app::runSession(static_cast<int>(argv.size()), argv.data(), first, gamePrograms());
}

void writeFile(const std::filesystem::path& path, std::string_view contents) {
  std::ofstream(path, std::ios::binary)
      .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zod::fixtures
