/*
 * Checks that readWholeFile returns a file's bytes unaltered, and that a failure names its cause
 * in the error and leaves the caller's string alone.
 */
#include "common/files/read_file.h"

#include <gtest/gtest.h>

#include "tests/support/game_dir.h"

namespace zod::files {
namespace {

using ReadFile = fixtures::GameDirTest;

TEST_F(ReadFile, ReadsEveryByte) {
  // The length 6 is spelled out because the string would otherwise end at the NUL. CR LF and \x1a
  // would show any text-mode translation.
  const std::string bytes = std::string("a\0b\r\n\x1a", 6) + std::string(20000, 'z');
  put("x.bin", bytes);
  std::string contents, error;
  ASSERT_TRUE(readWholeFile(dir_ / "x.bin", contents, error)) << error;
  EXPECT_EQ(contents, bytes);
}

TEST_F(ReadFile, FailuresNameTheFile) {
  std::string contents = "untouched", error;
  EXPECT_FALSE(readWholeFile(dir_ / "missing.dat", contents, error));
  EXPECT_EQ(error, (dir_ / "missing.dat").string() + ": cannot open: No such file or directory");
  put("big.dat", std::string(101, 'x'));
  EXPECT_FALSE(readWholeFile(dir_ / "big.dat", contents, error, 100));
  EXPECT_EQ(error, (dir_ / "big.dat").string() + ": too large (more than 100 bytes)");
  EXPECT_FALSE(readWholeFile(dir_, contents, error));
  EXPECT_NE(error.find("cannot read: Is a directory"), std::string::npos) << error;
  // The three failures above share this string, so one check covers them.
  EXPECT_EQ(contents, "untouched");
}

}  // namespace
}  // namespace zod::files
