// The campaign file that set-up and the results program share: its exact line, what it accepts,
// and a reason for every file it refuses.
#include "common/record/campaign_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace zod::record {
namespace {

TEST(CampaignFile, NineNumbersWithSignPositionsAndTrailingBlanksOnOneLine) {
  const CampaignValues values{-150, 11, 4, 0, 16, 1, 3, 2, 10};
  const std::string line = formatCampaign(values);
  // Each number takes a sign position (a minus or a blank) before it and one blank after, so two
  // blanks part -150 from 11. The last number keeps its blank too, ahead of the line end.
  EXPECT_EQ(line, "-150  11  4  0  16  1  3  2  10 \r\n");
  CampaignValues back;
  std::string error;
  ASSERT_TRUE(parseCampaign(line, back, error)) << error;
  EXPECT_EQ(back, values);
}

TEST(CampaignFile, CommasLineEndsAndAnEndMarkAreTakenAsTheyCome) {
  // The same nine values come in three shapes: commas with a line end after the fourth number, a
  // CR LF line followed by the byte 0x1A, and words after the ninth number.
  for (const char* text : {"400,11,5,1\n21,0,3,2,10\n", " 400  11  5  1  21  0  3  2  10 \r\n\x1a",
                           " 400  11  5  1  21  0  3  2  10  and a note\r\n"}) {
    // Made anew for each text, so values left by the one before cannot let a failed parse pass.
    CampaignValues got;
    std::string error;
    ASSERT_TRUE(parseCampaign(text, got, error)) << error;
    EXPECT_EQ(got, (CampaignValues{400, 11, 5, 1, 21, 0, 3, 2, 10})) << text;
  }
}

struct BadText {
  const char* name;
  // A std::string and not a C string, since some cases hold zero bytes, which would end a C string
  // early.
  std::string text;
  const char* why;  // a piece of the message
};

class RefusedCampaign : public ::testing::TestWithParam<BadText> {};

TEST_P(RefusedCampaign, SaysWhyAndChangesNothing) {
  // These differ from the numbers in the bad texts: a parser that stored items as it read them
  // would leave 400 points here in place of 123.
  CampaignValues values{123, 11, 4, 5, 16, 0, 3, 3, 0};
  const CampaignValues before = values;
  std::string error;
  EXPECT_FALSE(parseCampaign(GetParam().text, values, error));
  // rfind with position 0 matches only at the start, so the message has to begin with the file's
  // name.
  EXPECT_EQ(error.rfind("campaign.dat", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
  EXPECT_EQ(values, before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedCampaign,
    ::testing::Values(
        BadText{"Empty", "", "campaign.dat is empty"},
        BadText{"OnlyALineEnd", "\r\n", "campaign.dat is empty"},
        BadText{"ThirtyThreeZeroBytes", std::string(33, '\0'), "byte 1 (code 0) is not text"},
        BadText{"ZeroBytesAfterTheNumbers",
                " 400  11  5  1  21  0  3  2  10 \r\n" + std::string(4, '\0'),
                "byte 35 (code 0) is not text"},
        BadText{"CutShortMidLine", " 400  11  5  1  2", "item 6 (palette): the file ends"},
        // "10" cut to "1": nine numbers all the same, but the line never ended.
        BadText{"CutShortInTheLastNumber", " 400  11  5  1  21  0  3  2  1",
                "the line has no end: the file was cut short"},
        BadText{"Garbled", " 400  11  five  1  21  0  3  2  10 \r\n", "not a number: five"},
        BadText{"StageNeverWritten", " 400  5  5  1  21  0  3  2  10 \r\n",
                "stage 5 is not a campaign stage"},
        BadText{"NegativeStage", " 400 -1  5  1  21  0  3  2  10 \r\n", "(stage)"},
        BadText{"SevenShips", " 400  11  7  1  21  0  3  2  10 \r\n", "(carried ships)"},
        BadText{"NegativeCaptures", " 400  11  5 -1  21  0  3  2  10 \r\n", "(captured ships)"},
        BadText{"Background", " 400  11  5  1  19  0  3  2  10 \r\n", "background colour 19"},
        BadText{"Palette", " 400  11  5  1  21  2  3  2  10 \r\n", "(palette)"},
        BadText{"Speed", " 400  11  5  1  21  0  0  2  10 \r\n", "(speed of play)"},
        BadText{"Difficulty", " 400  11  5  1  21  0  3  9  10 \r\n", "(difficulty)"},
        BadText{"Sound", " 400  11  5  1  21  0  3  2  5 \r\n", "sound level 5"},
        BadText{"AnItemOfMegabytes", std::string(3 << 20, '1'), "longer than 255 characters"}),
    [](const auto& param) { return std::string(param.param.name); });

class CampaignFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fixtures::freshTestDir("zod_campaign"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Drops the values, for tests that look only at the outcome and the message.
  CampaignRead read(std::string& error) {
    CampaignValues values;
    return readCampaignFile(files::GameDir(dir_), values, error);
  }

  std::filesystem::path dir_;
};

TEST_F(CampaignFileOnDisk, EveryFileThatCannotBeUsedSaysWhy) {
  std::string error;
  EXPECT_EQ(read(error), CampaignRead::Missing);
  EXPECT_EQ(error, "campaign.dat is missing");

  // The odd case is deliberate: the name has to be found whatever its letters' case, and the
  // message still gives it in lower case.
  std::filesystem::create_directory(dir_ / "Campaign.DAT");
  EXPECT_EQ(read(error), CampaignRead::Unusable);
  EXPECT_EQ(error, "campaign.dat is a folder, not a file that can be read");
  // Has to go before the next step, or on a file system that ignores case the folder would stand
  // where the file is to be written.
  std::filesystem::remove(dir_ / "Campaign.DAT");

  // 100 MB, not read whole.
  fixtures::writeFile(dir_ / "campaign.dat", "junk");
  // Growing the file this way fills it with zero bytes after "junk". The complaint must be about
  // the size, not about those bytes.
  std::filesystem::resize_file(dir_ / "campaign.dat", 100u << 20);
  EXPECT_EQ(read(error), CampaignRead::Unusable);
  EXPECT_NE(error.find("campaign.dat: too large"), std::string::npos) << error;

  fixtures::writeFile(dir_ / "campaign.dat", "\r\n");
  EXPECT_EQ(read(error), CampaignRead::Empty);
  EXPECT_EQ(error, "campaign.dat is empty");
}

TEST_F(CampaignFileOnDisk, WritesReadBackAndAnEmptiedFileHoldsNoCampaign) {
  const CampaignValues values{2000, 12, 0, 3, 20, 1, 5, 1, 0};
  std::string error;
  ASSERT_TRUE(writeCampaignFile(files::GameDir(dir_), values, error)) << error;
  CampaignValues back;
  ASSERT_EQ(readCampaignFile(files::GameDir(dir_), back, error), CampaignRead::Read) << error;
  EXPECT_EQ(back, values);

  ASSERT_TRUE(emptyCampaignFile(files::GameDir(dir_), error)) << error;
  // The file stays, with no bytes in it, so the read below gives Empty and not Missing.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "campaign.dat"), 0u);
  EXPECT_EQ(read(error), CampaignRead::Empty);
}

}  // namespace
}  // namespace zod::record
