/*
 * Checks that writeFileAtomically either puts the whole new contents in place or leaves the
 * directory as it was. The tests work in the fixture's directory dir_, seed an old file with put
 * where one matters, then compare the target through text and the directory's names through
 * listing, where a leftover temporary would show. WriteFaults makes the write, the sync or the
 * rename fail on demand; the other failures come from real directory states.
 */
#include "common/files/atomic_file.h"

#include <gtest/gtest.h>

#include "tests/support/game_dir.h"

namespace zod::files {
namespace {

using AtomicFile = fixtures::GameDirTest;

TEST_F(AtomicFile, CreatesAndReplaces) {
  std::string error;
  ASSERT_TRUE(writeFileAtomically(dir_ / "a.dat", "first", error)) << error;
  EXPECT_EQ(text("a.dat"), "first");
  ASSERT_TRUE(writeFileAtomically(dir_ / "a.dat", "", error)) << error;
  EXPECT_EQ(text("a.dat"), "");
  EXPECT_EQ(listing(), std::vector<std::string>{"a.dat"});
}

// A failure after any number of bytes leaves the old file whole and no temporary behind; the
// write that gets through leaves the new file whole.
TEST_F(AtomicFile, FailureAfterEveryByteCountLeavesOldOrNew) {
  const std::string oldText = "old contents\r\n";
  const std::string newText = "\"new\",1,2\r\n3\r\n";
  put("r.dat", oldText);
  // newText is 14 bytes, so k = 0 to 13 must fail and k = 14 lets the last byte through. The
  // success has to come last, because it replaces the old contents that the earlier passes compare
  // against.
  for (std::size_t k = 0; k <= newText.size(); ++k) {
    WriteFaults faults;
    faults.failAfterBytes = k;
    std::string error;
    const bool written = writeFileAtomically(dir_ / "r.dat", newText, error, faults);
    EXPECT_EQ(listing(), std::vector<std::string>{"r.dat"}) << "after " << k << " bytes";
    if (k < newText.size()) {
      EXPECT_FALSE(written) << k;
      EXPECT_EQ(text("r.dat"), oldText) << k;
      EXPECT_EQ(error, (dir_ / "r.dat").string() + ": cannot write: Input/output error");
    } else {
      EXPECT_TRUE(written) << error;
      EXPECT_EQ(text("r.dat"), newText);
    }
  }
}

TEST_F(AtomicFile, FailedSyncOrRenameLeavesTheOldFile) {
  put("r.dat", "old");
  for (bool sync : {true, false}) {
    WriteFaults faults;
    faults.failSync = sync;
    // One fault per pass: first the sync fails, then the rename with the sync left alone.
    faults.failRename = !sync;
    faults.error = 28;  // ENOSPC
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir_ / "r.dat", "new", error, faults));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(text("r.dat"), "old");
    EXPECT_EQ(listing(), std::vector<std::string>{"r.dat"});
  }
}

TEST_F(AtomicFile, MissingDirectoryIsNamedInTheError) {
  std::string error;
  const auto target = dir_ / "no_such_dir" / "r.dat";
  EXPECT_FALSE(writeFileAtomically(target, "x", error));
  EXPECT_EQ(error, target.string() + ": cannot create a temporary file: No such file or directory");
}

TEST_F(AtomicFile, TargetThatIsADirectoryIsRefused) {
  std::filesystem::create_directory(dir_ / "sub");
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir_ / "sub", "x", error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "sub"));
  EXPECT_EQ(listing(), std::vector<std::string>{"sub"});
}

}  // namespace
}  // namespace zod::files
