#include "common/files/game_dir.h"

#include <gtest/gtest.h>

#include "tests/support/game_dir.h"

namespace zod::files {
namespace {

using GameDirFiles = fixtures::GameDirTest;

TEST_F(GameDirFiles, ResultsWrittenInOneCaseAreFoundInAnother) {
  put("RESULTS.dat", "x");
  const GameDir game(dir_);
  const auto found = game.find("results.dat");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "RESULTS.dat");
}

TEST_F(GameDirFiles, EverySpellingReachesTheSameFile) {
  put("Vel.sts", "a");
  put("vel.sts", "b");
  put("VEL.STS", "c");
  const GameDir game(dir_);
  // The first name in byte order, whichever spelling asks and on every run: a writer and a reader
  // that spell the name differently still meet in one file.
  for (const char* asked : {"vel.sts", "vEl.sts", "VEL.STS"}) {
    EXPECT_EQ(game.find(asked)->filename(), "VEL.STS") << asked;
    EXPECT_EQ(game.pathForWriting(asked).filename(), "VEL.STS") << asked;
  }
}

TEST_F(GameDirFiles, NothingFound) {
  std::filesystem::create_directory(dir_ / "results.dat");  // a directory is not the file
  put("results.da", "x");
  const GameDir game(dir_);
  EXPECT_FALSE(game.find("RESULTS.DAT"));
  EXPECT_FALSE(GameDir(dir_ / "missing").find("results.dat"));
}

// The listing names links by their own kind: a link counts as the file only where it ends at one.
TEST_F(GameDirFiles, ALinkCountsOnlyWhereItEndsAtAFile) {
  put("elsewhere.sts", "x");
  std::filesystem::create_directory(dir_ / "folder");
  std::filesystem::create_symlink(dir_ / "folder", dir_ / "A.STS");
  std::filesystem::create_symlink(dir_ / "gone", dir_ / "b.sts");
  std::filesystem::create_symlink(dir_ / "elsewhere.sts", dir_ / "C.sts");
  const GameDir game(dir_);
  EXPECT_FALSE(game.find("a.sts"));
  EXPECT_FALSE(game.find("B.STS"));
  ASSERT_TRUE(game.find("c.sts"));
  EXPECT_EQ(game.find("c.sts")->filename(), "C.sts");
}

TEST_F(GameDirFiles, WritingReusesTheExistingSpelling) {
  const GameDir game(dir_);
  EXPECT_EQ(game.pathForWriting("RESULTS.dat"), dir_ / "RESULTS.dat");
  put("results.dat", "stale");
  // Writing "RESULTS.dat" must replace that file, or the reader would keep finding the stale one.
  EXPECT_EQ(game.pathForWriting("RESULTS.dat"), dir_ / "results.dat");
}

TEST(GameDirNames, CaseIsIgnoredForAsciiLettersOnly) {
  EXPECT_TRUE(sameNameIgnoringCase("RESULTS.dat", "results.DAT"));
  EXPECT_FALSE(sameNameIgnoringCase("results.dat", "results.dat "));
  EXPECT_FALSE(sameNameIgnoringCase("scen1.dat", "scen2.dat"));
  EXPECT_FALSE(sameNameIgnoringCase("a@", "a`"));  // neighbours of the letters stay apart
  EXPECT_EQ(GameDir().join("vel.sts"), std::filesystem::path(".") / "vel.sts");
}

}  // namespace
}  // namespace zod::files
