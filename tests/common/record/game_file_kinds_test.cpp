// Whether bytes already in a file's place are a file of the kind being written: only such a
// file, reached through a link, is written over.
#include <gtest/gtest.h>

#include "common/record/campaign_file.h"
#include "common/record/high_score_file.h"
#include "common/record/mbf.h"
#include "common/record/results_file.h"

namespace zod::record {
namespace {

// Two tables written by the game itself: a full 30-record file with one entry in each table.
std::string gameWritten() {
  HighScoreTable table;
  table.fill(clearedEntry());
  table[0] = {"Themistocles", "09-23-1987", 3, 5, 1320};
  std::string file = withTable("", 0, table);
  // A negative score for the second table, close to the limit: 65536 is refused in the cases
  // below. Base 25 puts this table's first entry in record 26.
  table[0].score = -65535;
  return withTable(file, 25, table);
}

// Works on its own copy of the file. The position counts from 0 and must lie inside the file, as
// operator[] does not check it.
std::string withByte(std::string file, std::size_t at, char value) {
  file[at] = value;
  return file;
}

std::string withScore(std::string file, float score) {
  const MbfBytes mbf = toMbf(score);
  // The score is the four bytes from 26 on in a record; with no record offset added, this changes
  // the first one.
  for (std::size_t i = 0; i < mbf.size(); ++i) file[26 + i] = static_cast<char>(mbf[i]);
  return file;
}

// A password file's lines cut to 960 bytes, thirty records' worth.
std::string passwordLines() {
  std::string text;
  while (text.size() < 960) text += "root:x:0:0:root:/root:/bin/bash\n";
  // The line is 32 characters, as long as a record, so thirty of them make 960 exactly. The size
  // therefore fits, and only the check of the fields can refuse the file.
  return text.substr(0, 960);
}

struct HighScoreCase {
  const char* name;
  std::string bytes;
  bool accepted;
};

class HighScoreFileCheck : public ::testing::TestWithParam<HighScoreCase> {};

TEST_P(HighScoreFileCheck, WholeRecordsWithEveryFieldInRange) {
  EXPECT_EQ(isHighScoreFile(GetParam().bytes), GetParam().accepted);
}

// The spoilt files differ from an accepted one in a single place. Byte 3 lies in the name and 13
// in the date; byte 25 is the upper half of the difficulty, so a 1 there adds 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreFileCheck,
    ::testing::Values(
        HighScoreCase{"written_by_the_game", gameWritten(), true},
        HighScoreCase{"zero_bytes_of_one_record", std::string(32, '\0'), true},
        HighScoreCase{"empty", "", false},
        HighScoreCase{"half_a_record_more", gameWritten() + std::string(16, '\0'), false},
        HighScoreCase{"a_control_byte_in_a_name", withByte(gameWritten(), 3, '\n'), false},
        HighScoreCase{"a_letter_in_a_date", withByte(gameWritten(), 13, 'x'), false},
        HighScoreCase{"speed_of_play_6", withByte(gameWritten(), 22, 6), false},
        HighScoreCase{"difficulty_above_255", withByte(gameWritten(), 25, 1), false},
        HighScoreCase{"a_score_too_large", withScore(gameWritten(), 65536.0f), false},
        HighScoreCase{"a_score_with_a_fraction", withScore(gameWritten(), 12.5f), false},
        HighScoreCase{"password_file_lines", passwordLines(), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CampaignFileKind, TakesWhatTheReaderTakesOrAnEmptyFile) {
  const files::FileKind kind = campaignFileKind();
  CampaignValues values;
  values.points = 900;
  values.stage = 12;
  values.backgroundColour = 16;
  // Must be set: the reader refuses a speed of play of 0.
  values.speedOfPlay = 3;
  values.difficulty = 3;
  EXPECT_TRUE(kind.accepts(formatCampaign(values)));
  // Here the kind takes more than the reader, which reports an empty file as holding no campaign.
  // An emptied campaign file must still be open to the next write.
  EXPECT_TRUE(kind.accepts(""));
  EXPECT_TRUE(kind.accepts("\r\n"));
  EXPECT_FALSE(kind.accepts("root:x:0:0:root:/root:/bin/bash\n"));
}

TEST(ResultsFileKind, TakesWhatTheReaderTakes) {
  const files::FileKind kind = resultsFileKind();
  EXPECT_TRUE(kind.accepts(formatResults(BattleResults{})));
  // Unlike the campaign file, an empty results file is not one of its kind.
  EXPECT_FALSE(kind.accepts(""));
  EXPECT_FALSE(kind.accepts("root:x:0:0:root:/root:/bin/bash\n"));
}

}  // namespace
}  // namespace zod::record
