// Every input that once crashed, hung or broke a promise of a fuzz target is kept in
// fuzz/regressions/<target>/ and replayed here through the same entry code, in the ordinary build.
// The hand-written seeds of fuzz/corpus/<target>/ are replayed too: they are well-formed examples,
// and every promise must hold for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(ZOD_SOURCE_DIR) / "fuzz";

std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file()) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Names the target in test output rather than its bytes.
void PrintTo(const FuzzEntry& entry, std::ostream* os) {
  *os << entry.name;
}

namespace {

class FuzzRegressionTest : public ::testing::TestWithParam<FuzzEntry> {};

TEST_P(FuzzRegressionTest, KeptInputsKeepEveryPromise) {
  const FuzzEntry& entry = GetParam();
  for (const char* folder : {"regressions", "corpus"}) {
    for (const fs::path& file : filesIn(kFuzzDir / folder / entry.name)) {
      const std::vector<std::uint8_t> bytes = readBytes(file);
      EXPECT_EQ(entry.consume(bytes), "") << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(fuzzEntries()),
                         [](const auto& target) { return std::string(target.param.name); });

// The files the game ships are inputs too, and well-formed ones.
TEST(FuzzRegressionShipped, ShippedFilesKeepEveryPromise) {
  const struct {
    std::string_view target;
    fs::path dir;
    std::string_view extension;
  } kShipped[] = {
      {"scenario_file", fs::path(ZOD_SOURCE_DIR) / "data" / "scenarios", ".dat"},
      {"screen_source", fs::path(ZOD_SOURCE_DIR) / "data" / "screens", ".txt"},
      {"screen_image", ZOD_BUILD_DATA_DIR, ".bld"},
      {"ship_shapes", ZOD_BUILD_DATA_DIR, ".shp"},
  };
  for (const auto& shipped : kShipped) {
    const FuzzEntry* entry = findFuzzEntry(shipped.target);
    ASSERT_NE(entry, nullptr) << shipped.target;
    int files = 0;
    for (const fs::path& file : filesIn(shipped.dir)) {
      if (file.extension() != shipped.extension) continue;
      ++files;
      EXPECT_EQ(entry->consume(readBytes(file)), "") << file;
    }
    EXPECT_GT(files, 0) << "no " << shipped.extension << " files in " << shipped.dir;
  }
}

// A folder whose name matches no target would never be replayed.
TEST(FuzzRegressionFolders, EveryFolderNamesATarget) {
  for (const char* folder : {"regressions", "corpus"}) {
    if (!fs::is_directory(kFuzzDir / folder)) continue;
    for (const auto& e : fs::directory_iterator(kFuzzDir / folder)) {
      if (!e.is_directory()) continue;
      EXPECT_NE(findFuzzEntry(e.path().filename().string()), nullptr) << e.path();
    }
  }
}

}  // namespace
}  // namespace zod::fuzz
