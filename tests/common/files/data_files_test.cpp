// Where shipped data is looked for: the game directory first, then the installation the program
// runs from, then the installed data directory, then the build tree.
#include "common/files/data_files.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace zod::files {
namespace {

TEST(DataFiles, SearchPathRunsFromTheGameDirectoryToTheBuildTree) {
  const std::filesystem::path game = "/somewhere/game";
  const std::vector<std::filesystem::path> path = dataSearchPath(game);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), game);
  // PREFIX/bin/program -> PREFIX/share/zod, so that an installed tree can be moved.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(path[1], exe.parent_path().parent_path() / "share" / "zod");
  // A program of the build tree (this test is one) finds the build tree's data by its marker.
  EXPECT_TRUE(std::filesystem::equivalent(path.back(), ZOD_BUILD_DATA_DIR));
}

TEST(DataFiles, AFileInTheGameDirectoryReplacesTheShippedOne) {
  const std::filesystem::path dir = fixtures::freshTestDir("zod_data_files");
  // Shipped in the build tree...
  EXPECT_EQ(findDataFile(dir, "bireme.shp"),
            std::filesystem::path(ZOD_BUILD_DATA_DIR) / "bireme.shp");
  // ...until the player puts one of their own in the game directory.
  fixtures::writeFile(dir / "bireme.shp", "1,2,3");
  EXPECT_EQ(findDataFile(dir, "bireme.shp"), dir / "bireme.shp");
  // A file shipped nowhere is looked for where the player would put it, so its error names that.
  EXPECT_EQ(findDataFile(dir, "nowhere.dat"), dir / "nowhere.dat");
}

}  // namespace
}  // namespace zod::files
