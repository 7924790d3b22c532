// The high-score screen on the headless console, with the file in a fresh game directory.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "common/record/high_score_file.h"
#include "results/high_scores.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::CaseName;
using testing::DatedConsole;
using testing::kTestDate;
using testing::scoreRecord;

using Score = std::array<unsigned char, 4>;
constexpr Score k0 = {0, 0, 0, 0};
// Same number format as in the records: 0x86 gives 2^6 = 64, and 0x48 with its top bit set is 200,
// so 200/256 x 64 = 50.
constexpr Score k50 = {0x00, 0x00, 0x48, 0x86};
constexpr Score k60 = {0x00, 0x00, 0x70, 0x86};
constexpr Score k70 = {0x00, 0x00, 0x0C, 0x87};
constexpr Score k75 = {0x00, 0x00, 0x16, 0x87};
constexpr Score k80 = {0x00, 0x00, 0x20, 0x87};
constexpr Score k90 = {0x00, 0x00, 0x34, 0x87};

// A screen row built from texts at their columns.
std::string rowOf(std::vector<std::pair<int, std::string>> cells) {
  std::string row(40, ' ');
  // Columns count from 1 as on the screen, so a text at column 3 starts at index 2.
  for (const auto& [column, text] : cells) row.replace(column - 1, text.size(), text);
  // Trailing blanks are dropped to match what the console's row returns. On a row with nothing but
  // blanks the search gives npos, npos + 1 wraps to 0, and the whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string emptySlotRow(int slot) {
  // The score's text starts with a blank, so its first digit stands in column 34.
  return rowOf({{1, std::to_string(slot)}, {28, "0"}, {31, "0"}, {33, " 0"}});
}

// Scores fall from 90 to 50 in steps of ten, so tests can pick a margin by where it should land:
// 100 takes slot 1, while 50 only equals the last entry and stays out.
std::string fullTable(const char* prefix) {
  std::string file;
  const std::array<Score, 5> scores = {k90, k80, k70, k60, k50};
  for (int i = 0; i < 5; ++i) {
    file += scoreRecord(prefix + std::to_string(i + 1), "02-02-1988", 2, 3, scores[i]);
  }
  return file;
}

// Both tables full and the records between them holding bytes of their own.
std::string twoTables() {
  std::string middle(20 * record::kRecordBytes, '\0');
  // 251 has no factor in common with the record length of 32, so no two of these twenty records
  // are alike, and one that was moved or overwritten would be noticed.
  for (std::size_t i = 0; i < middle.size(); ++i) middle[i] = static_cast<char>(i % 251);
  return fullTable("single") + middle + fullTable("campaign");
}

class HighScoreScreen : public testing::GameDirTest {
 protected:
  // Runs the screen; false when the keys ran out at a wait.
  bool show(const std::string& tokens, int stage, int margin, int speed = 0, int difficulty = 0) {
    // Each call gets a new console with its own keys, while the game directory stays as it is. The
    // console is kept after the run so that the test can read the screen left behind.
    rig_ = std::make_unique<DatedConsole>(tokens);
    const HighScoreBattle battle{"Aegospotami", stage, margin, static_cast<std::int16_t>(speed),
                                 static_cast<std::int16_t>(difficulty)};
    // The result is turned round here: ranOutOfKeys is true when the screen was still waiting, so
    // true from show means that it finished by itself.
    return !fixtures::ranOutOfKeys(
        [&] { showHighScores(rig_->con, files::GameDir(dir_), battle); });
  }
  std::string row(int r) const { return rig_->row(r); }

  // Null until show has been called, so row and the colour checks may only follow it.
  std::unique_ptr<DatedConsole> rig_;
};

struct NewFileCase {
  const char* name;
  int stage, speed, difficulty;
  // Sizes in bytes of 32-byte records: the single table ends at 5 x 32 = 160, while the campaign
  // table starts at 25 x 32 = 800 and ends at 30 x 32 = 960.
  std::size_t fileSize, recordAt;
  const char* heading;  // row 2
};

class IntoANewFile : public HighScoreScreen, public ::testing::WithParamInterface<NewFileCase> {};

TEST_P(IntoANewFile, MarginTakesSlotOneAndTheTableIsWritten) {
  const NewFileCase& c = GetParam();
  // The letters and Enter answer the name prompt, and the x answers the prompt at the bottom.
  ASSERT_TRUE(show("A l c i b i a d e s Enter x", c.stage, 75, c.speed, c.difficulty));
  const auto file = get("vel.sts");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), c.fileSize);
  // For a campaign the 25 records before the table are created as zeros. For a single battle this
  // compares two empty strings.
  EXPECT_EQ(file->substr(0, c.recordAt), std::string(c.recordAt, '\0'));
  EXPECT_EQ(file->substr(c.recordAt, 32),
            scoreRecord("Alcibiades", kTestDate, c.speed, c.difficulty, k75));
  EXPECT_EQ(file->substr(c.recordAt + 32), std::string(4 * record::kRecordBytes, '\0'));

  EXPECT_EQ(row(1), rowOf({{10, "Aegospotami"}}));
  EXPECT_EQ(row(2), c.heading);
  EXPECT_EQ(row(4), rowOf({{28, "Speed  Score"}}));
  EXPECT_EQ(row(5), rowOf({{31, "Dif"}}));
  EXPECT_EQ(row(9), rowOf({{1, "1"},
                           {3, "Alcibiades"},
                           {16, kTestDate},
                           {28, std::to_string(c.speed)},
                           {31, std::to_string(c.difficulty)},
                           {33, " 75"}}));
  // Slots stand on every second row from row 9, so slot 2 is on row 11 and slot 5 on row 17.
  for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(row(2 * slot + 7), emptySlotRow(slot));
  EXPECT_EQ(row(23), "Enter 'c' to clear all scores");
  EXPECT_EQ(row(24), "Press any key to continue.....");
  EXPECT_EQ(rig_->foreground(1, 10), 2);
  EXPECT_EQ(rig_->foreground(9, 3), 14);
  EXPECT_EQ(rig_->foreground(23, 1), 3);
}

INSTANTIATE_TEST_SUITE_P(Tables, IntoANewFile,
                         ::testing::Values(NewFileCase{"SingleBattle", 0, 0, 0, 160, 0,
                                                       "         High scores:"},
                                           NewFileCase{"CampaignBattle", 12, 3, 2, 960, 800,
                                                       " High scores: (Campaign)"}),
                         CaseName());

TEST_F(HighScoreScreen, TheNameIsAskedOnRowTwentyThreeBeforeTheSlotIsShown) {
  // The keys stop in the middle of the name, which freezes the screen at the prompt. Row 9 being
  // blank shows that slot 1 is drawn only after the name is complete.
  EXPECT_FALSE(show("A l", 0, 75));
  EXPECT_EQ(row(23), "Name for new high score? Al");
  EXPECT_EQ(row(9), "");
}

TEST_F(HighScoreScreen, ALongNameIsShownWholeAndStoredCutToTwelve) {
  ASSERT_TRUE(show("T h e m i s t o c l e s x Enter x", 0, 75));
  // Thirteen letters from column 3 end at column 15, directly against the date in column 16. The
  // cut to twelve happens only when the record is written.
  EXPECT_EQ(
      row(9),
      rowOf({{1, "1"}, {3, "Themistoclesx"}, {16, kTestDate}, {28, "0"}, {31, "0"}, {33, " 75"}}));
  EXPECT_EQ(get("vel.sts")->substr(0, 32), scoreRecord("Themistocles", kTestDate, 0, 0, k75));
}

TEST_F(HighScoreScreen, NameIsAskedOnceThoughTheEntryMovesOthersDown) {
  put("vel.sts", fullTable("old"));
  // There are keys for one name only. A second request for a name, made while old entries move
  // down, would use up the x and leave the screen waiting, so show would return false.
  ASSERT_TRUE(show("N e w Enter x", 0, 100));
  EXPECT_EQ(row(9).substr(0, 5), "1 New");
  EXPECT_EQ(row(11).substr(0, 6), "2 old1");
  EXPECT_EQ(row(17).substr(0, 6), "5 old4");
  const std::string file = *get("vel.sts");
  // Old record 1 now fills bytes 32 to 63 and old record 4 fills bytes 128 to 159. Old record 5,
  // with the lowest score, has dropped out.
  EXPECT_EQ(file.substr(32, 32), fullTable("old").substr(0, 32));
  EXPECT_EQ(file.substr(128, 32), fullTable("old").substr(96, 32));
}

TEST_F(HighScoreScreen, AFullTableNotBeatenIsShownAndNotWritten) {
  put("vel.sts", fullTable("old"));
  // No name is asked: the one key answers the bottom prompt.
  ASSERT_TRUE(show("x", 0, 50));
  EXPECT_EQ(get("vel.sts"), fullTable("old"));
  EXPECT_EQ(row(17),
            rowOf({{1, "5"}, {3, "old5"}, {16, "02-02-1988"}, {28, "2"}, {31, "3"}, {33, " 50"}}));
  EXPECT_EQ(row(23), "Enter 'c' to clear all scores");
}

struct ClearingCase {
  const char* name;
  const char* keys;
  int stage;
  bool cleared;
  // The refusal is written from column 2, so the first letter of the line before stays.
  const char* row23;
};

class Clearing : public HighScoreScreen, public ::testing::WithParamInterface<ClearingCase> {};

TEST_P(Clearing, OnlyAConfirmedClearingEmptiesAndOnlyTheTableInUse) {
  const ClearingCase& c = GetParam();
  const std::string before = twoTables();
  put("vel.sts", before);
  // A margin of -100 beats nothing in a full table, so no name is asked and the first key goes
  // straight to the clearing prompt.
  ASSERT_TRUE(show(c.keys, c.stage, -100));
  std::string want = before;
  if (c.cleared) {
    const std::size_t at = c.stage >= 10 ? 25 * record::kRecordBytes : 0;
    for (int i = 0; i < 5; ++i) {
      // A cleared slot has 22 blanks for name and date, then 8 zero bytes for speed, difficulty
      // and score. Only these 30 bytes are replaced, so the last two of each record keep what they
      // held.
      const std::string empty = std::string(22, ' ') + std::string(8, '\0');
      want.replace(at + static_cast<std::size_t>(i) * record::kRecordBytes, 30, empty);
    }
  }
  EXPECT_EQ(get("vel.sts"), want);
  EXPECT_EQ(row(23), c.row23);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Clearing,
    ::testing::Values(
        ClearingCase{"SmallCThenSmallY", "c y", 0, true, "Enter 'c' to clear all scores"},
        ClearingCase{"CapitalCThenCapitalYInCampaign", "C Y", 11, true,
                     "Enter 'c' to clear all scores"},
        ClearingCase{"CThenNo", "c n", 0, false, "EHigh score file stays the same"},
        ClearingCase{"CThenAnyOtherKey", "C Enter", 10, false, "EHigh score file stays the same"},
        ClearingCase{"AnyOtherKey", "x", 0, false, "Enter 'c' to clear all scores"}),
    CaseName());

TEST_F(HighScoreScreen, TheClearingQuestionIsOnRowTwentyFour) {
  put("vel.sts", twoTables());
  // With no key left after the c, the screen stops at the confirming question and can be read
  // there.
  EXPECT_FALSE(show("c", 0, -100));
  EXPECT_EQ(row(24), "Do you really want to do that? (y/n)");
}

TEST_F(HighScoreScreen, AnEntryThenAConfirmedClearingLeavesTheTableEmpty) {
  ASSERT_TRUE(show("B o b Enter c y", 0, 75));
  // Ten zeros rather than eight, because the file was created in this run and the two bytes behind
  // the fields are zero as well. Clearing leaves blanks in the names, unlike slots that were
  // merely empty when read.
  const std::string empty = std::string(22, ' ') + std::string(10, '\0');
  std::string want;
  for (int i = 0; i < 5; ++i) want += empty;
  EXPECT_EQ(get("vel.sts"), want);
}

// Damaged files: shown as far as they can be read, and left alone unless an entry goes in, when
// only the five records of the table in use change.
struct DamagedCase {
  const char* name;
  std::string file;
  int stage;
  std::string row9;
};

std::string garbled() {
  // The count of 7 takes the four control bytes into the string. The date field holds an escape
  // sequence, which must reach the screen with its first byte blanked and not be obeyed by a
  // terminal.
  std::string record = scoreRecord(std::string("Bad\x07\x0D\x0A\x0C", 7) + "name", "\x1B[2J", 7, -1,
                                   {0x12, 0x34, 0x56, 0xFF});
  // Only the first record is replaced. The four behind it stay well formed.
  return record + fullTable("next").substr(32);
}

std::string longerThanThirtyRecords() {
  std::string file = twoTables();
  // Ten more records bring the file to 40. They belong to neither table, so they have to come
  // through a write unchanged.
  for (int i = 0; i < 10; ++i) file += scoreRecord("tail", "09-09-1999", 1, 1, k75);
  return file;
}

class DamagedFile : public HighScoreScreen, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsShownAndNotWrittenWithoutAnEntry) {
  const DamagedCase& c = GetParam();
  put("vel.sts", c.file);
  // A draw enters none of these tables, since their slots are either empty or hold higher scores.
  // One key is therefore enough.
  ASSERT_TRUE(show("x", c.stage, 0));
  EXPECT_EQ(row(9), c.row9);
  EXPECT_EQ(get("vel.sts"), c.file);
}

TEST_P(DamagedFile, ChangesOnlyItsTablesRecordsWhenAnEntryGoesIn) {
  const DamagedCase& c = GetParam();
  put("vel.sts", c.file);
  // 30000 beats every score in these files, so the entry goes to slot 1 in each case.
  ASSERT_TRUE(show("N e w Enter x", c.stage, 30000));
  EXPECT_EQ(row(9).substr(0, 5), "1 New");
  const std::string after = *get("vel.sts");
  const std::size_t from = (c.stage >= 10 ? 25 : 0) * record::kRecordBytes;
  const std::size_t to = from + 5 * record::kRecordBytes;
  // A short file grows to the end of its table and a long one keeps its length. With 8 bytes and
  // stage 10 the result must reach 960 bytes.
  ASSERT_GE(after.size(), std::max(to, c.file.size()));
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i >= from && i < to) continue;
    // Bytes the old file had must be unchanged, and those added in front of the table must be
    // zero. In the 8-byte case that is bytes 8 to 799.
    ASSERT_EQ(after[i], i < c.file.size() ? c.file[i] : '\0') << "byte " << i;
  }
  EXPECT_EQ(after.substr(from, 12), "New         ");
}

// The first file is cut at 17 bytes, which leaves the 12 of the name and 5 of the date. Hence row
// 9 shows 04-04 and zeros for all the numbers.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        DamagedCase{
            "ShorterThanARecord", scoreRecord("Pericles", "04-04-1986", 1, 2, k60).substr(0, 17), 0,
            rowOf({{1, "1"}, {3, "Pericles"}, {16, "04-04"}, {28, "0"}, {31, "0"}, {33, " 0"}})},
        DamagedCase{"ShorterThanARecordAfterACampaign", "Pericles", 10, emptySlotRow(1)},
        DamagedCase{"LongerThanThirtyRecords", longerThanThirtyRecords(), 10,
                    rowOf({{1, "1"},
                           {3, "campaign1"},
                           {16, "02-02-1988"},
                           {28, "2"},
                           {31, "3"},
                           {33, " 90"}})},
        // Control bytes show as blanks; an exponent beyond any result reads as an empty slot.
        DamagedCase{
            "ControlBytesAndANonsenseExponent", garbled(), 0,
            rowOf({{1, "1"}, {3, "Bad    name"}, {16, " [2J"}, {28, "7"}, {31, "1"}, {33, " 0"}})}),
    CaseName());

TEST_F(HighScoreScreen, AFileThatCannotBeReadIsToldAndNeverWrittenOver) {
  // Larger than any file the game reads.
  const std::string huge((16u << 20) + 1, 'x');
  put("vel.sts", huge);
  ASSERT_TRUE(show("N e w Enter x", 0, 75));
  EXPECT_NE(row(25).find("too large"), std::string::npos) << row(25);
  EXPECT_EQ(get("vel.sts")->size(), huge.size());
  // The table counts as empty when its file cannot be read, so the player still gives a name and
  // sees the entry in slot 1, although it is not saved.
  EXPECT_EQ(row(9).substr(0, 5), "1 New");
}

TEST_F(HighScoreScreen, TheFileIsFoundWhateverTheCaseOfItsName) {
  put("VEL.STS", fullTable("old"));
  ASSERT_TRUE(show("N e w Enter x", 0, 100));
  // The entry must go back into the file under the name it already has. Writing to vel.sts would
  // leave two files where case matters, with the old scores still in the other.
  EXPECT_EQ(listing(), std::vector<std::string>{"VEL.STS"});
  EXPECT_EQ(get("VEL.STS")->substr(0, 3), "New");
}

}  // namespace
}  // namespace zod::results
