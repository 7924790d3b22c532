// Every file the game writes for itself (results, campaign, high scores, the saved battle record)
// is always either its old content or its new content, whatever step of the write fails, and a
// failed write is told on the screen, never passed off as done. The writes are made through the
// game's own writers; where a writer takes no injected faults, the system itself makes the write
// fail: a limit on the size of written files fails every write after k bytes, as a disk that
// fills up does, and the immutable flag refuses the rename or the whole directory.
#include <gtest/gtest.h>

#include <functional>

#include "battle/core/battle.h"
#include "battle/core/battle_end.h"
#include "common/console/render.h"
#include "common/record/record_file.h"
#include "results/campaign_recap.h"
#include "results/high_scores.h"
#include "robust_rig.h"
#include "tests/support/headless_battle.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::robust {
namespace {

namespace fs = std::filesystem;

// What one attempt left on the screen (or in the writer's error).
using Attempt = std::function<std::string(const fs::path& dir)>;

struct Writer {
  const char* name;
  const char* file;      // the file written, in the game directory
  std::string oldBytes;  // what it held before
  Files others;          // other files the attempt needs
  const char* told;      // part of what the screen shows when the write failed
  Attempt attempt;       // one run of the game's writer
  // Whether the writer takes injected faults (WriteFaults) itself.
  std::function<std::string(const fs::path&, const files::WriteFaults&)> withFaults;
  // The results writer removes an older file when it cannot write the new one.
  bool oldRemovedOnFailure = false;
};

std::string screenOf(const console::Console& con) {
  return squeezed(console::textDump(con.screen()));
}

// The battle program's writer, with the error handler's message on the screen.
std::string writeResults(const fs::path& dir, const files::WriteFaults& faults) {
  record::BattleRecord rec = fixtures::openSea(2, 2);
  rec.scenarioTitle = "Off Sybota";
  rec.sideScore[1] = 300;
  rec.sideScore[2] = 120;
  fixtures::HeadlessBattle run(fixtures::datedKeys("Enter"), std::move(rec), dir, 1);
  const bool written = battle::writeResultsFile(run.battle, faults);
  return written ? "" : screenOf(run.con);
}

// sundavor's recap after a campaign's second battle, "Press any key" and the key after a problem.
std::string bookCampaign(const fs::path& dir) {
  fixtures::HeadlessConsole headless(fixtures::datedKeys("Space Enter"));
  record::CampaignValues campaign{1000, 11, 5, 1, 17, 1, 4, 2, 0};
  record::BattleResults battle;
  battle.sideScore = {0, 500, 100};
  battle.campaignStage = 11;
  battle.lossTally[record::Tally::AtStart] = {0, 6, 5};
  battle.lossTally[record::Tally::InPlay] = {0, 5, 2};
  battle.lossTally[record::Tally::CapturedByBoarding] = {0, 0, 1};
  const results::Booking booking =
      results::bookCampaignBattle(files::GameDir(dir), campaign, battle);
  results::runCampaignRecap(headless.con, dir, booking);
  return screenOf(headless.con);
}

// The high-score screen after a won single battle: the name "Bob" (its margin of 250 goes in
// at slot 3), then any key.
std::string enterHighScore(const fs::path& dir) {
  fixtures::HeadlessConsole headless(fixtures::datedKeys("B o b Enter x"));
  results::showHighScores(headless.con, files::GameDir(dir), {"Off Sybota", 0, 250, 0, 0});
  return screenOf(headless.con);
}

// A table of five with scores 500 to 100 (the new entry goes in among them) and the file's
// other table beside it.
std::string oldHighScores() {
  std::string bytes(30 * 32, '\0');
  for (int i = 0; i < 5; ++i) {
    std::string record = "Ann" + std::to_string(i) + "        03-01-1987";
    record += std::string("\x03\x00\x03\x00", 4);
    // 500, 400, 300, 200, 100 in the Microsoft Binary Format.
    static const unsigned char kScores[5][4] = {{0, 0, 0x7A, 0x89},
                                                {0, 0, 0x48, 0x89},
                                                {0, 0, 0x16, 0x89},
                                                {0, 0, 0x48, 0x88},
                                                {0, 0, 0x48, 0x87}};
    for (unsigned char b : kScores[i]) record += static_cast<char>(b);
    record += "!!";
    bytes.replace(static_cast<std::size_t>(i) * 32, 32, record);
  }
  return bytes;
}

std::string oldRecordBytes() {
  record::BattleRecord rec = fixtures::openSea(1, 1);
  rec.scenarioTitle = "An older battle";
  return record::encodeRecord(rec);
}

std::vector<Writer> writers() {
  const std::string stage11 = " 1000  11  5  3  17  1  4  2  0 \r\n";
  return {
      {"results_file",
       "RESULTS.dat",
       "\"An older battle\",\"A\",\"S\",1,2,0\r\n",
       {},
       "detected at",
       [](const fs::path& d) { return writeResults(d, {}); },
       writeResults,
       true},
      // kelmir: "C" continues the campaign, "D" leaves fleet building.
      {"campaign_file_before_the_battle",
       "campaign.dat",
       stage11,
       {},
       "campaign.dat could not be saved",
       [](const fs::path& d) { return runPrograms(d, app::ProgramId::Setup, "Enter C D").screen; },
       nullptr},
      {"campaign_file_after_the_battle",
       "campaign.dat",
       " 1000  11  5  1  17  1  4  2  0 \r\n",
       {},
       "campaign.dat: cannot",
       bookCampaign,
       nullptr},
      {"high_score_file",
       "vel.sts",
       oldHighScores(),
       {},
       "vel.sts: cannot",
       enterHighScore,
       nullptr},
      // kelmir saves the record it hands over; the battle that follows is not wanted here.
      {"battle_record",
       record::kRecordFileName,
       oldRecordBytes(),
       {},
       "The battle could not be saved as battle.rec",
       [](const fs::path& d) {
         return runPrograms(d, app::ProgramId::Setup, "Enter 1 1 3 n 3").screen;
       },
       nullptr},
  };
}

void PrintTo(const Writer& w, std::ostream* out) {
  *out << w.name;
}

class CrashSafeWrite : public GameDirTest, public ::testing::WithParamInterface<Writer> {
 protected:
  // A fresh game directory holding the old file and what the attempt needs.
  void reset() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    put(GetParam().file, GetParam().oldBytes);
    for (const auto& [name, bytes] : GetParam().others) put(name, bytes);
  }
  Files before() const {
    Files f = GetParam().others;
    f[GetParam().file] = GetParam().oldBytes;
    return f;
  }
  // What the writer writes when nothing fails.
  std::string freshBytes() {
    reset();
    const std::string shown = GetParam().attempt(dir_);
    const std::optional<std::string> fresh = get(GetParam().file);
    EXPECT_TRUE(fresh.has_value());
    EXPECT_NE(fresh, GetParam().oldBytes) << "the attempt must change the file";
    EXPECT_EQ(shown.find(GetParam().told), std::string::npos) << shown;
    return fresh.value_or("");
  }
  // One attempt with a fault: the writer's own injected faults where it takes them, otherwise the
  // system fault that stands for them, made by `system` for the attempt it runs (nullopt: the
  // file system cannot make that fault here).
  std::optional<std::string> attemptWith(
      const files::WriteFaults& faults,
      const std::function<std::optional<std::string>()>& system) const {
    if (GetParam().withFaults) return GetParam().withFaults(dir_, faults);
    return system();
  }
  // The files after a failed write: the old ones, or without the old file where that is the rule.
  Files afterFailure() const {
    Files f = before();
    if (GetParam().oldRemovedOnFailure) f.erase(GetParam().file);
    return f;
  }
};

// k = 0 .. n: a disk that fills up after k bytes of the new file.
TEST_P(CrashSafeWrite, FullDiskAfterAnyNumberOfBytesLeavesOldOrNewAndIsTold) {
  const Writer& w = GetParam();
  const std::string fresh = freshBytes();
  for (std::size_t k = 0; k <= fresh.size(); ++k) {
    reset();
    files::WriteFaults faults;
    faults.failAfterBytes = k;
    const std::string shown = *attemptWith(faults, [&]() -> std::optional<std::string> {
      const FileSizeLimit limit(k);
      return w.attempt(dir_);
    });
    Files after = files();
    if (k < fresh.size()) {
      EXPECT_EQ(after, afterFailure()) << "after " << k << " bytes";
      EXPECT_NE(shown.find(w.told), std::string::npos) << "after " << k << " bytes: " << shown;
    } else {
      EXPECT_EQ(after[w.file], fresh);
      EXPECT_EQ(shown.find(w.told), std::string::npos) << shown;
    }
    if (::testing::Test::HasFailure()) break;  // one k is enough to show a fault
  }
}

// The rename that puts the new file in place is refused: the old file is whole.
TEST_P(CrashSafeWrite, RefusedReplaceLeavesTheOldFileAndIsTold) {
  const Writer& w = GetParam();
  reset();
  files::WriteFaults faults;
  faults.failRename = true;
  const std::optional<std::string> shown = attemptWith(faults, [&]() -> std::optional<std::string> {
    const Immutable locked(dir_ / w.file);
    if (!locked.ok()) return std::nullopt;
    return w.attempt(dir_);
  });
  if (!shown) GTEST_SKIP() << "the file system has no immutable flag here";
  EXPECT_EQ(files(), afterFailure());
  EXPECT_NE(shown->find(w.told), std::string::npos) << *shown;
}

// A directory where nothing can be created (read-only media, a locked folder; root included).
TEST_P(CrashSafeWrite, UnwritableDirectoryLeavesEverythingAndIsTold) {
  const Writer& w = GetParam();
  reset();
  std::string shown;
  {
    const Immutable locked(dir_);
    if (!locked.ok()) GTEST_SKIP() << "the file system has no immutable flag here";
    shown = w.attempt(dir_);
  }
  // The results writer cannot remove the older file here either.
  EXPECT_EQ(files(), before());
  EXPECT_NE(shown.find(w.told), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafeWrite, ::testing::ValuesIn(writers()), CaseName{});

// The one writer that takes injected faults also fails its flush to the disk soundly.
using ResultsFlush = GameDirTest;

TEST_F(ResultsFlush, FailedFlushLeavesNoResultsFileAndIsTold) {
  put("RESULTS.dat", "\"An older battle\",\"A\",\"S\",1,2,0\r\n");
  files::WriteFaults faults;
  faults.failSync = true;
  const std::string shown = writeResults(dir_, faults);
  EXPECT_EQ(files(), Files{});
  EXPECT_NE(shown.find("Error 57 detected at"), std::string::npos) << shown;
}

}  // namespace
}  // namespace zod::robust
