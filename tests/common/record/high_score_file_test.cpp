// The high-score file read from and written to the game directory: what cannot be read says why,
// and a write puts the table in among the bytes that were there.
#include "common/record/high_score_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace zod::record {
namespace {

class HighScoreFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fixtures::freshTestDir("zod_scores"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(HighScoreFileOnDisk, AFolderOfItsNameIsToldAndNotAMissingFile) {
  std::string bytes = "left alone", error;
  EXPECT_EQ(readHighScoreFile(files::GameDir(dir_), bytes, error), HighScoreRead::Missing);
  EXPECT_EQ(bytes, "");
  std::filesystem::create_directory(dir_ / "VEL.STS");
  EXPECT_EQ(readHighScoreFile(files::GameDir(dir_), bytes, error), HighScoreRead::Unreadable);
  EXPECT_EQ(error, "vel.sts is a folder, not a file that can be read");
}

TEST_F(HighScoreFileOnDisk, AWriteKeepsTheOtherBytesAndReadsBack) {
  fixtures::writeFile(dir_ / "vel.sts", "ABCDEFG");  // cut short after seven bytes
  std::string file, error;
  ASSERT_EQ(readHighScoreFile(files::GameDir(dir_), file, error), HighScoreRead::Read) << error;
  HighScoreTable table;
  table.fill(clearedEntry());
  table[0] = {"Bob", "03-15-1987", 3, 2, 400};
  ASSERT_TRUE(writeHighScoreTable(files::GameDir(dir_), file, tableBase(10), table, error))
      << error;
  std::string onDisk;
  ASSERT_EQ(readHighScoreFile(files::GameDir(dir_), onDisk, error), HighScoreRead::Read);
  EXPECT_EQ(onDisk, file);
  ASSERT_EQ(onDisk.size(), 30u * kRecordBytes);
  EXPECT_EQ(onDisk.substr(0, 7), "ABCDEFG");
  EXPECT_EQ(readRecord(onDisk, 26).name, "Bob         ");
  EXPECT_EQ(readRecord(onDisk, 26).score, 400);
}

}  // namespace
}  // namespace zod::record
