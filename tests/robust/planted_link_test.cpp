// A symbolic link in the place of a file the game writes: followed where it plainly is the
// player's own (to a file of that kind, or to a new file in a folder the player may write),
// refused where it would overwrite anything else, such as a copy of the password file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "common/record/campaign_file.h"
#include "common/record/high_score_file.h"
#include "common/record/record_file.h"
#include "robust_rig.h"
#include "setup/campaign.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::robust {
namespace {

namespace fs = std::filesystem;

// Twenty-four lines of a password file: 960 bytes, thirty of a high-score file's records.
std::string passwordLike() {
  std::string text;
  while (text.size() < 960) {
    text += "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
  }
  return text.substr(0, 959) + "\n";
}

record::BattleRecord savedRecord() {
  record::BattleRecord rec = fixtures::openSea(2, 2);
  rec.scenarioTitle = "Off Sybota";
  return rec;
}

setup::SetupState campaignState(const fs::path& dir) {
  setup::SetupState state;
  state.gameDir = dir;
  state.campaign.points = 5000;
  state.rec.campaignStage = 12;
  state.rec.backgroundColour = 16;
  state.rec.speedOfPlay = 3;
  state.rec.difficulty = 3;
  return state;
}

struct Writer {
  const char* name;
  const char* file;
  std::string validFile;  // bytes of a file of this kind, other than what the write puts there
  std::function<bool(const fs::path& dir, std::string& error)> write;
};

void PrintTo(const Writer& w, std::ostream* os) {
  *os << w.name;
}

std::vector<Writer> writers() {
  record::CampaignValues older;
  older.points = 100;
  older.stage = 11;
  older.backgroundColour = 16;
  older.speedOfPlay = 1;
  older.difficulty = 1;
  return {
      {"high_scores", "vel.sts", std::string(320, '\0'),
       [](const fs::path& dir, std::string& error) {
         std::string file;
         record::HighScoreTable table;
         table.fill(record::clearedEntry());
         return record::writeHighScoreTable(files::GameDir(dir), file, 25, table, error);
       }},
      {"campaign_emptied", "campaign.dat", record::formatCampaign(older),
       [](const fs::path& dir, std::string& error) {
         return record::emptyCampaignFile(files::GameDir(dir), error);
       }},
      {"campaign_by_setup", "campaign.dat", record::formatCampaign(older),
       [](const fs::path& dir, std::string& error) {
         return setup::writeCampaignFile(campaignState(dir), error);
       }},
      {"battle_record", "battle.rec", record::encodeRecord(fixtures::openSea(1, 1)),
       [](const fs::path& dir, std::string& error) {
         return record::writeRecordFile(dir / "battle.rec", savedRecord(), error);
       }},
  };
}

class PlantedLink : public GameDirTest, public ::testing::WithParamInterface<Writer> {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    elsewhere_ = dir_.string() + ".elsewhere";
    fs::create_directories(elsewhere_);
  }
  void TearDown() override {
    fs::remove_all(elsewhere_);
    GameDirTest::TearDown();
  }
  // The file elsewhere holding bytes, and the game file a link to it.
  fs::path linkTo(const std::string& bytes, const std::string& file) const {
    const fs::path target = elsewhere_ / "target";
    if (!bytes.empty() || !fs::exists(target)) {
      fixtures::writeFile(target, bytes);
    }
    fs::create_symlink(target, dir_ / file);
    return target;
  }
  fs::path elsewhere_;
};

TEST_P(PlantedLink, ToAnotherKindOfFileIsRefusedAndChangesNothing) {
  const Writer& w = GetParam();
  const fs::path target = linkTo(passwordLike(), w.file);
  std::string error;
  EXPECT_FALSE(w.write(dir_, error));
  EXPECT_EQ(readBytes(target), passwordLike());
  EXPECT_TRUE(fs::is_symlink(dir_ / w.file));
  EXPECT_NE(error.find(w.file), std::string::npos) << error;
  EXPECT_NE(error.find("not written through the link to " + target.string()), std::string::npos)
      << error;
  // No temporary left beside the link or beside its target.
  for (const fs::path& folder : {dir_, elsewhere_}) {
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << folder;
  }
}

TEST_P(PlantedLink, ToAFileOfItsKindIsWrittenThrough) {
  const Writer& w = GetParam();
  const fs::path target = linkTo(w.validFile, w.file);
  std::string error;
  ASSERT_TRUE(w.write(dir_, error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / w.file));
  EXPECT_NE(readBytes(target), w.validFile);
}

TEST_P(PlantedLink, ToANewFileInAWritableFolderIsWrittenThrough) {
  const Writer& w = GetParam();
  const fs::path target = elsewhere_ / "new";
  fs::create_symlink(target, dir_ / w.file);
  std::string error;
  ASSERT_TRUE(w.write(dir_, error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / w.file));
  EXPECT_TRUE(fs::is_regular_file(target));
}

TEST_P(PlantedLink, ToAnythingButARegularFileOrAFolderThatIsMissingIsRefused) {
  const Writer& w = GetParam();
  const fs::path fifo = elsewhere_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& target : {fifo, elsewhere_, elsewhere_ / "none" / "new"}) {
    fs::remove(dir_ / w.file);
    fs::create_symlink(target, dir_ / w.file);
    std::string error;
    EXPECT_FALSE(w.write(dir_, error)) << target;
    EXPECT_NE(error.find(w.file), std::string::npos) << error;
  }
  EXPECT_FALSE(fs::exists(elsewhere_ / "none"));
}

// A chain of links is followed to its end, and judged there.
TEST_P(PlantedLink, AChainIsJudgedByWhereItEnds) {
  const Writer& w = GetParam();
  fixtures::writeFile(elsewhere_ / "passwd", passwordLike());
  fs::create_symlink(elsewhere_ / "passwd", elsewhere_ / "hop");
  fs::create_symlink("../" + elsewhere_.filename().string() + "/hop", dir_ / w.file);
  std::string error;
  EXPECT_FALSE(w.write(dir_, error));
  EXPECT_EQ(readBytes(elsewhere_ / "passwd"), passwordLike());
  EXPECT_TRUE(fs::is_symlink(elsewhere_ / "hop"));
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedLink, ::testing::ValuesIn(writers()), CaseName{});

// The battle program's results file, through a whole battle: a planted link is refused, the
// battle's error handler reports it, the results program says there are no results, and the
// linked file is as it was. A link to an older results file is written through.
class ResultsLink : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    elsewhere_ = dir_.string() + ".elsewhere";
    fs::create_directories(elsewhere_);
    put("battle.rec", record::encodeRecord(savedRecord()));
  }
  void TearDown() override {
    fs::remove_all(elsewhere_);
    GameDirTest::TearDown();
  }
  SessionRun surrender() {
    return runSessionHeadless(dir_, app::ProgramId::Battle,
                              "F7 wait:100 y wait:100 Space wait:100 Space wait:100 Space "
                              "wait:100 Space");
  }
  fs::path elsewhere_;
};

TEST_F(ResultsLink, ToAnotherKindOfFileIsRefusedAndTheBattleLeavesNoResults) {
  fixtures::writeFile(elsewhere_ / "passwd", passwordLike());
  fs::create_symlink(elsewhere_ / "passwd", dir_ / "RESULTS.dat");
  const SessionRun run = surrender();
  EXPECT_EQ(readBytes(elsewhere_ / "passwd"), passwordLike());
  EXPECT_TRUE(fs::is_symlink(dir_ / "RESULTS.dat"));
  EXPECT_NE(run.screens.find("Error 70 detected at"), std::string::npos) << run.screens;
  EXPECT_NE(run.screens.find("results cannot be read"), std::string::npos) << run.screens;
  EXPECT_NE(run.screens.find("RESULTS.dat: not written through"), std::string::npos) << run.screens;
}

TEST_F(ResultsLink, ToAnOlderResultsFileIsWrittenThrough) {
  fixtures::writeFile(elsewhere_ / "kept",
                      "\"An older battle\",\"Athens\",\"Sparta\",500,0,0\r\n"
                      "3\r\n3\r\n0\r\n3\r\n0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  fs::create_symlink(elsewhere_ / "kept", dir_ / "RESULTS.dat");
  const SessionRun run = surrender();
  EXPECT_TRUE(fs::is_symlink(dir_ / "RESULTS.dat"));
  EXPECT_NE(readBytes(elsewhere_ / "kept")->find("Off Sybota"), std::string::npos);
  EXPECT_NE(run.screens.find("Battle: Off Sybota"), std::string::npos) << run.screens;
}

}  // namespace
}  // namespace zod::robust
