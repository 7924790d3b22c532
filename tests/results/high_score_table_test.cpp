// The high-score file's records and tables, and the insertion pass.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "results/high_score_table.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::scoreRecord;

// The fourth byte less 128 is a power of two, and the third byte, with its top bit set, is the
// fraction it scales. Here 0x87 gives 2^7 = 128 and 0x16 becomes 0x96, so 150/256 x 128 = 75.
constexpr std::array<unsigned char, 4> k75 = {0x00, 0x00, 0x16, 0x87};
// The top bit of the third byte is the sign. 0xA0 has it set, so the value is negative: 160/256 x
// 2^3 = 5, read as -5.
constexpr std::array<unsigned char, 4> kMinus5 = {0x00, 0x00, 0xA0, 0x83};

TEST(HighScoreRecord, FieldsSitAtTheirBytes) {
  const std::string file = scoreRecord("Alcibiades", "03-15-1987", 3, 513, k75);
  // Records are numbered from 1, while the table base passed to readTable and withTable is the
  // count of records before the table.
  const record::HighScoreEntry e = record::readRecord(file, 1);
  EXPECT_EQ(e.name, "Alcibiades  ");
  EXPECT_EQ(e.date, "03-15-1987");
  EXPECT_EQ(e.speedOfPlay, 3);
  EXPECT_EQ(e.difficulty, 513);
  EXPECT_EQ(e.score, 75);
  // Written back, the record is byte for byte what was read.
  record::HighScoreTable table = record::readTable(file, 0);
  // withTable pads the file to five whole records, so only the first 32 bytes can be compared with
  // the one-record input.
  EXPECT_EQ(record::withTable(file, 0, table).substr(0, 32), file);
}

TEST(HighScoreRecord, SixteenBitFieldsAreSignedLowByteFirst) {
  record::HighScoreTable table;
  table[0] = {"N", "D", -2, 32767, -5};
  const std::string file = record::withTable("", 0, table);
  // As unsigned 16-bit words -2 is 0xFFFE and 32767 is 0x7FFF. Starting from an empty file also
  // fixes the bytes that no field covers.
  EXPECT_EQ(file.substr(0, 32), scoreRecord("N", "D", 0xFFFE, 0x7FFF, kMinus5));
  EXPECT_EQ(record::readRecord(file, 1).speedOfPlay, -2);
}

TEST(HighScoreRecord, ANameIsStoredCutToTwelveCharacters) {
  record::HighScoreTable table;
  table[0] = {"Themistoclesx", "03-15-1987", 0, 0, 75};
  const std::string file = record::withTable("", 0, table);
  EXPECT_EQ(file.substr(0, 12), "Themistocles");
  // The date must still start at byte 12. If the 13-letter name were written whole, its last
  // letter would push the date and every later field along by one.
  EXPECT_EQ(file.substr(12, 10), "03-15-1987");
}

TEST(HighScoreRecord, RecordsBeyondTheEndReadAsZerosAndEmpty) {
  // Twenty bytes hold the 12 of the name and 8 of the date's 10, so the cut falls inside a field.
  // The bytes that are there are kept and the missing ones read as zeros.
  const std::string file = scoreRecord("Cimon", "01-02-1990", 1, 1, k75).substr(0, 20);
  const record::HighScoreEntry partial = record::readRecord(file, 1);
  EXPECT_EQ(partial.name, "Cimon       ");
  EXPECT_EQ(partial.date, std::string("01-02-19") + std::string(2, '\0'));
  EXPECT_EQ(partial.score, 0);
  const record::HighScoreEntry beyond = record::readRecord(file, 30);
  EXPECT_EQ(beyond.name, std::string(12, '\0'));
  EXPECT_EQ(beyond.score, 0);
  // The stored zero bytes stay in the entry and become blanks only when shownText prepares them
  // for the screen.
  EXPECT_EQ(shownText(beyond.name), std::string(12, ' '));
}

TEST(HighScoreRecord, ScoresTooLargeToBeAResultReadAsEmpty) {
  struct Case {
    std::array<unsigned char, 4> bytes;
    int score;
  };
  // The largest margin two 16-bit scores can give is 65535, so that is the last value accepted,
  // with either sign. The next one, 65536 (exponent byte 0x91), already reads as 0, which is an
  // empty slot.
  for (const Case c :
       {Case{{0x00, 0xFF, 0x7F, 0x90}, 65535}, Case{{0x00, 0xFF, 0xFF, 0x90}, -65535},
        Case{{0x00, 0x00, 0x00, 0x91}, 0}, Case{{0xFF, 0xFF, 0xFF, 0xFF}, 0},
        Case{{0x00, 0x00, 0x00, 0x80}, 1},     // 0.5 to the nearest integer
        Case{{0x12, 0x34, 0x56, 0x01}, 0}}) {  // a tiny fraction
    EXPECT_EQ(record::readRecord(scoreRecord("", "", 0, 0, c.bytes), 1).score, c.score);
  }
}

TEST(HighScoreRecord, ControlBytesShowAsBlanksAndOtherBytesAsThemselves) {
  // The literal is split because the c would otherwise be taken as a further hex digit of \x1B.
  // The length is given so that all ten bytes are counted: five are control bytes and come out as
  // five blanks.
  EXPECT_EQ(shownText(std::string("Ab\x07\r\n\x0C\x1B"
                                  "c\x80\xFE",
                                  10)),
            "Ab     c\x80\xFE");
}

TEST(HighScoreFile, TheTwoTablesAreRecordsOneToFiveAndTwentySixToThirty) {
  EXPECT_EQ(record::tableBase(0), 0);
  EXPECT_EQ(record::tableBase(9), 0);
  // Stage 10 is the first to use the second table. Its base of 25 makes slot 1 record 26.
  EXPECT_EQ(record::tableBase(10), 25);
  EXPECT_EQ(record::tableBase(15), 25);
}

// A file of n records whose every byte tells where it came from.
std::string patterned(std::size_t records) {
  std::string file(records * record::kRecordBytes, '\0');
  // 7 has no factor in common with 256, so the values repeat only after 256 bytes, or eight
  // records. Data moved by one record, or by the 25 between the tables, would therefore show up as
  // a difference.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 7 + 1);
  return file;
}

TEST(HighScoreFile, WritingATableKeepsEveryOtherByte) {
  record::HighScoreTable table;
  table[0] = {"Nicias", "03-15-1987", 2, 3, 75};
  for (int base : {0, 25}) {
    const std::string before = patterned(40);  // longer than 30 records
    const std::string after = record::withTable(before, base, table);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::size_t record = i / record::kRecordBytes + 1;
      // Only the first 30 bytes of a record belong to its fields. The last two must survive a
      // write even inside the table, as must the records on both sides and those past the
      // thirtieth.
      const bool inTable = record > static_cast<std::size_t>(base) &&
                           record <= static_cast<std::size_t>(base + 5) &&
                           i % record::kRecordBytes < 30;
      if (!inTable) {
        ASSERT_EQ(after[i], before[i]) << base << " byte " << i;
      }
    }
    EXPECT_EQ(record::readTable(after, base)[0].name, "Nicias      ");
    EXPECT_EQ(record::readTable(after, base)[1].score, 0);
  }
}

TEST(HighScoreFile, AShortFileIsFilledWithZerosUpToTheTable) {
  const std::string stub = "0123456789abcdefghij";  // shorter than a record
  // Reading the table from the stub, rather than starting from a default one, gives the empty
  // slots names and dates of zero bytes. The last check of this test depends on that.
  record::HighScoreTable table = record::readTable(stub, 0);
  table[0] = {"Nicias", "03-15-1987", 2, 3, 75};
  const std::string campaign = record::withTable(stub, 25, table);
  ASSERT_EQ(campaign.size(), 30u * record::kRecordBytes);
  EXPECT_EQ(campaign.substr(0, 20), stub);
  // The table starts at byte 800, so the gap after the 20 bytes of the stub is 780 zeros.
  EXPECT_EQ(campaign.substr(20, 25 * record::kRecordBytes - 20),
            std::string(25 * record::kRecordBytes - 20, '\0'));
  const std::string single = record::withTable(stub, 0, table);
  ASSERT_EQ(single.size(), 5u * record::kRecordBytes);
  EXPECT_EQ(single.substr(0, 32), scoreRecord("Nicias", "03-15-1987", 2, 3, k75));
  // The empty slots are written back as they read: zero bytes.
  EXPECT_EQ(single.substr(32), std::string(4 * record::kRecordBytes, '\0'));
}

struct InsertionCase {
  const char* name;
  std::vector<int> before;
  int margin;
  std::vector<int> after;
  int newSlot;  // 0: not entered
};

class Insertion : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(Insertion, PlacesTheMarginByScoreWithEmptySlotsGivingWay) {
  const InsertionCase& c = GetParam();
  record::HighScoreTable table;
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    table[i] = {"old" + std::to_string(i + 1), "01-01-1990", 1, 1, c.before[i]};
  }
  int asked = 0;
  std::vector<int> settled;
  // insertEntry takes the table, the new entry and two callbacks. The first completes the entry
  // with a name and date, and the second is told each slot number once its content is final.
  const bool entered = insertEntry(
      table, {"", "", 4, 5, c.margin},
      [&](record::HighScoreEntry& e) {
        ++asked;
        e.name = "new";
        e.date = "03-15-1987";
      },
      [&](int slot) { settled.push_back(slot); });
  EXPECT_EQ(entered, c.newSlot != 0);
  // The player must be asked once at most, and not at all when the margin earns no slot.
  EXPECT_EQ(asked, c.newSlot != 0 ? 1 : 0);
  // Every slot is reported once and in order even when nothing is entered, so a caller can draw
  // the whole table from this callback.
  EXPECT_EQ(settled, (std::vector<int>{1, 2, 3, 4, 5}));
  std::vector<int> scores;
  int newSlot = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    scores.push_back(table[i].score);
    if (table[i].name == "new") {
      newSlot = static_cast<int>(i) + 1;
      EXPECT_EQ(table[i].speedOfPlay, 4);
      EXPECT_EQ(table[i].difficulty, 5);
    }
  }
  EXPECT_EQ(scores, c.after);
  EXPECT_EQ(newSlot, c.newSlot);
}

// An empty slot has score 0 but is not treated as a draw: it gives way to a loss. With {50} and -5
// the loss lands in slot 2 although 0 is higher. A margin of 0 does not take an empty slot, yet it
// does go above a real -10. Equal scores keep the older entry on top, so 50 does not enter a full
// table ending in 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    ::testing::Values(
        InsertionCase{"MarginIntoEmptyTable", {}, 75, {75, 0, 0, 0, 0}, 1},
        InsertionCase{"DrawNeverEntersNonNegativeTable", {50, 40}, 0, {50, 40, 0, 0, 0}, 0},
        InsertionCase{"DrawEntersAboveANegativeScore", {50, -10}, 0, {50, 0, -10, 0, 0}, 2},
        InsertionCase{"LossTakesTheFirstEmptySlot", {50}, -5, {50, -5, 0, 0, 0}, 2},
        InsertionCase{"LossGoesAboveALowerLoss", {50, -10}, -5, {50, -5, -10, 0, 0}, 2},
        InsertionCase{"LossGoesBelowAHigherLoss", {-3, -10}, -5, {-3, -5, -10, 0, 0}, 2},
        InsertionCase{"EqualMarginGoesBelow", {75, 60}, 75, {75, 75, 60, 0, 0}, 2},
        InsertionCase{"FullTableNotBeaten", {90, 80, 70, 60, 50}, 50, {90, 80, 70, 60, 50}, 0},
        InsertionCase{
            "LowestOfAFullTableDropped", {90, 80, 70, 60, 50}, 55, {90, 80, 70, 60, 55}, 5},
        InsertionCase{"BestPushesAllDown", {90, 80, 70, 60, 50}, 100, {100, 90, 80, 70, 60}, 1},
        InsertionCase{
            "EmptySlotCarriedOnGivesWayOnlyToANegative", {-3, -7}, 0, {0, -3, -7, 0, 0}, 1}),
    testing::CaseName());

TEST(Insertion, DisplacedEntriesKeepTheirOwnFields) {
  record::HighScoreTable table;
  table[0] = {"Lysander", "05-05-1989", 2, 4, 90};
  table[1] = {"Cleon", "06-06-1989", 1, 1, 40};
  // The slot callback may be left out. 60 falls between 90 and 40, so Cleon moves to the third
  // slot and has to take his date along with his score.
  insertEntry(table, {"", "", 0, 0, 60}, [](record::HighScoreEntry& e) { e.name = "new"; });
  EXPECT_EQ(table[1].name, "new");
  EXPECT_EQ(table[2].name, "Cleon");
  EXPECT_EQ(table[2].date, "06-06-1989");
  EXPECT_EQ(table[2].score, 40);
}

}  // namespace
}  // namespace zod::results
