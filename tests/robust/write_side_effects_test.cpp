// What a write does besides putting the new bytes in place: which file it reaches when the game
// directory holds more than one spelling of a name, what happens to an older file that cannot be
// replaced, and what becomes of the replaced file's permissions and links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/files/atomic_file.h"
#include "common/record/game_file.h"
#include "common/record/high_score_file.h"
#include "common/record/record_file.h"
#include "robust_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::robust {
namespace {

namespace fs = std::filesystem;

std::string olderResults() {
  return "\"An older battle\",\"Athens\",\"Sparta\",500,0,0\r\n"
         "3\r\n3\r\n0\r\n3\r\n0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
}

class AfterTheBattle : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    record::BattleRecord rec = fixtures::openSea(2, 2);
    rec.scenarioTitle = "Off Sybota";
    put("battle.rec", record::encodeRecord(rec));
  }
  // The battle from the saved record, ended by surrender (two ships give up, then the final
  // report), up to the results program's winner screen.
  SessionRun surrender() {
    return runSessionHeadless(dir_, app::ProgramId::Battle, "F7 y Space Space Space");
  }
};

TEST_F(AfterTheBattle, TheResultsProgramShowsTheBattleJustFought) {
  put("RESULTS.dat", olderResults());
  const SessionRun run = surrender();
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.screen.find("Battle: Off Sybota"), std::string::npos) << run.screen;
}

// The battle program writes "RESULTS.dat" and the results program reads "results.dat"; with both
// spellings in the directory (files copied from an old disk, say) both still reach one file, so
// the results program shows the battle just fought, not an older one.
TEST_F(AfterTheBattle, TwoSpellingsOfTheResultsFileStillReachTheBattleJustFought) {
  put("RESULTS.DAT", olderResults());
  put("results.dat", olderResults());
  const SessionRun run = surrender();
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.screen.find("Battle: Off Sybota"), std::string::npos) << run.screen;
}

// Where the results cannot be written, the older results file is removed so that it cannot pass
// for this battle's. In a directory where nothing can be removed either, it stays; the results
// program is told that the battle left no results and says so, rather than showing the old ones.
TEST_F(AfterTheBattle, OlderResultsThatCannotBeRemovedDoNotPassForThisBattles) {
  put("RESULTS.dat", olderResults());
  SessionRun run;
  {
    const Immutable locked(dir_);
    if (!locked.ok()) GTEST_SKIP() << "the file system has no immutable flag here";
    // Each key waits until the program waits for it, so that every screen is dumped.
    run = runSessionHeadless(dir_, app::ProgramId::Battle,
                             "F7 wait:100 y wait:100 Space wait:100 Space wait:100 Space "
                             "wait:100 Space");
  }
  EXPECT_NE(run.screens.find("Error 70 detected at"), std::string::npos) << run.screens;
  EXPECT_EQ(run.screens.find("Battle: An older battle"), std::string::npos) << run.screens;
  EXPECT_NE(run.screens.find("results cannot be read"), std::string::npos) << run.screens;
}

using WrittenFile = GameDirTest;

unsigned permissions(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// A player who keeps the high scores private (mode 0600) keeps them private after the next entry:
// the replacement takes the permissions of the file it replaces.
TEST_F(WrittenFile, KeepsThePermissionsOfTheFileItReplaces) {
  put("vel.sts", std::string(160, '\0'));
  fs::permissions(dir_ / "vel.sts", fs::perms::owner_read | fs::perms::owner_write);
  std::string error;
  ASSERT_TRUE(record::writeGameFile(files::GameDir(dir_), "vel.sts", "new", error)) << error;
  EXPECT_EQ(permissions(dir_ / "vel.sts"), 0600u);
}

// A new file gets the usual permissions of a new file under the process's umask.
TEST_F(WrittenFile, NewOneGetsTheUsualPermissions) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::string error;
  ASSERT_TRUE(record::writeGameFile(files::GameDir(dir_), "vel.sts", "new", error)) << error;
  EXPECT_EQ(permissions(dir_ / "vel.sts"), 0666u & ~static_cast<unsigned>(mask));
}

// A high-score file kept elsewhere and linked into the game directory is written through the
// link: the kept file gets the new scores and the link stays a link.
TEST_F(WrittenFile, LinkedIntoTheGameDirectoryIsWrittenThroughTheLink) {
  const fs::path kept = dir_.string() + ".kept";
  std::filesystem::create_directories(kept);
  { std::ofstream(kept / "vel.sts", std::ios::binary) << std::string(320, '\0'); }
  fs::create_symlink(kept / "vel.sts", dir_ / "vel.sts");
  std::string error;
  const bool written = record::writeGameFile(files::GameDir(dir_), "vel.sts", "new", error,
                                             {"a high-score file", record::isHighScoreFile});
  const bool stillALink = fs::is_symlink(dir_ / "vel.sts");
  const std::optional<std::string> keptBytes = readBytes(kept / "vel.sts");
  fs::remove_all(kept);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(stillALink);
  EXPECT_EQ(keptBytes, "new");
}

}  // namespace
}  // namespace zod::robust
