/*
 * Checks the binary battle record format from both ends: a known record is encoded, the record or
 * its bytes are changed, and the decoder must either give the same record back or refuse it with a
 * clear message. encodeRecord writes out-of-range values as they are, which lets the range tests
 * feed invalid but correctly summed records to decodeRecord. writeRecordFile, by contrast, refuses
 * an invalid record and leaves the old file in place.
 */
#include "common/record/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/files/read_file.h"
#include "record_sample.h"
#include "tests/support/test_support.h"

namespace zod::record {
namespace {

constexpr std::size_t kShipBytes = 15 * 2;
constexpr std::size_t kShipsStart = 8;  // after the magic and the version

// Reads two bytes, low byte first: 34 12 gives 0x1234. Each goes through unsigned char because a
// plain char may be signed, and then a byte such as 0xFE would extend its sign over the other
// half. Nothing checks the offset, so at + 1 must lie inside the string.
std::uint16_t u16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Decodes bytes that must be refused and hands back the message for the caller to compare. The
// target starts all zero and must still be so afterwards, which catches a decoder that fills it
// before it finds the fault. The checks are EXPECT, since ASSERT cannot be used in a function that
// returns a value.
std::string decodeError(std::string_view bytes) {
  BattleRecord out{};
  std::string error;
  EXPECT_FALSE(decodeRecord(bytes, "record.bin", out, error));
  EXPECT_EQ(out, BattleRecord{}) << "a failed read must leave the target alone";
  return error;
}

TEST(RecordFile, RoundTripKeepsEveryField) {
  const BattleRecord original = sampleRecord();
  std::string problem;
  // Checking the sample first keeps a broken sample apart from a broken encoder or decoder.
  ASSERT_TRUE(checkRecord(original, problem)) << problem;
  BattleRecord back{};
  std::string error;
  ASSERT_TRUE(decodeRecord(encodeRecord(original), "record.bin", back, error)) << error;
  EXPECT_EQ(back, original);
}

TEST(RecordFile, BytesAreLittleEndianInFieldOrder) {
  BattleRecord r = sampleRecord();
  // 0x1234 has two different bytes, so a swapped order would show; -2 shows that negative values
  // are stored in two's complement, as 0xFFFE.
  r.ships[1].strength = 0x1234;
  r.ships[1].rowers = -2;
  const std::string bytes = encodeRecord(r);
  EXPECT_EQ(bytes.substr(0, 6), "ZODREC");
  EXPECT_EQ(u16At(bytes, 6), kRecordVersion);
  const std::size_t ship1 = kShipsStart + kShipBytes;
  EXPECT_EQ(static_cast<unsigned char>(bytes[ship1]), 0x34);
  EXPECT_EQ(static_cast<unsigned char>(bytes[ship1 + 1]), 0x12);
  EXPECT_EQ(u16At(bytes, ship1 + 14 * 2), 0xFFFE);  // rowers, the last ship field
  // Right after the ships: sideAttribute[0][0..6], then [1][0..6].
  const std::size_t attributes = kShipsStart + kShipSlots * kShipBytes;
  // Row 0 takes seven values of two bytes, so side 1's row starts 14 bytes in. The sample gives
  // side 1 the value 100 + 1 here; side 2 would show 102.
  EXPECT_EQ(u16At(bytes, attributes + (7 + Attribute::Strength) * 2), 101);
}

TEST(RecordFile, TextIsLengthThenBytes) {
  BattleRecord r = sampleRecord();
  r.scenarioTitle = "Salamis";
  const std::string bytes = encodeRecord(r);
  // The title is followed by three int16 fields and the checksum.
  const std::size_t title = bytes.size() - 4 - 3 * 2 - 7;
  // The offset is counted from the end because the texts before the title vary in length. The
  // title's own length sits in the two bytes just before it, hence title - 2 below.
  EXPECT_EQ(bytes.substr(title, 7), "Salamis");
  EXPECT_EQ(u16At(bytes, title - 2), 7);
}

TEST(RecordFile, EveryTruncationIsAClearError) {
  const std::string bytes = encodeRecord(sampleRecord());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::string error = decodeError(std::string_view(bytes).substr(0, n));
    EXPECT_EQ(error.rfind("record.bin: ", 0), 0u) << "length " << n << ": " << error;
  }
}

struct Truncation {
  std::size_t length;
  const char* message;
};

class RecordTruncated : public ::testing::TestWithParam<Truncation> {};

TEST_P(RecordTruncated, NamesTheFieldWhereTheFileEnds) {
  const std::string bytes = encodeRecord(sampleRecord());
  EXPECT_EQ(decodeError(std::string_view(bytes).substr(0, GetParam().length)), GetParam().message);
}

// The message gives the offset where the cut field starts and the total length. With 7 bytes the
// tag is whole but the version has only one of its two bytes; with 8 the header is complete and
// the first ship field has nothing. The last case has 8 + 3 * 30 + 5 = 103 bytes: ship 3 starts at
// 98, its third field, speed, at 102, and only one byte of that is there.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RecordTruncated,
    ::testing::Values(
        Truncation{0, "record.bin: not a battle record (no \"ZODREC\" tag at the start)"},
        Truncation{5, "record.bin: not a battle record (no \"ZODREC\" tag at the start)"},
        Truncation{7, "record.bin: the file ends early, in version (at byte 6 of 7)"},
        Truncation{8, "record.bin: the file ends early, in ships[0].strength (at byte 8 of 8)"},
        Truncation{kShipsStart + 3 * kShipBytes + 5,
                   "record.bin: the file ends early, in ships[3].speed (at byte 102 of 103)"}));

TEST(RecordFile, EndInsideTextOrChecksumIsNamed) {
  const std::string bytes = encodeRecord(sampleRecord());
  // The title is followed by three int16 fields and the checksum; cut three bytes into its end.
  const std::size_t insideTitle = bytes.size() - 4 - 3 * 2 - 3;
  // Only the field name is looked for, as the offsets in the message depend on the lengths of the
  // sample's texts.
  EXPECT_NE(decodeError(std::string_view(bytes).substr(0, insideTitle)).find("scenarioTitle"),
            std::string::npos);
  EXPECT_NE(decodeError(std::string_view(bytes).substr(0, bytes.size() - 1)).find("checksum"),
            std::string::npos);
}

TEST(RecordFile, HeaderFaults) {
  std::string bytes = encodeRecord(sampleRecord());
  std::string badMagic = bytes;
  badMagic[0] = 'X';
  EXPECT_EQ(decodeError(badMagic),
            "record.bin: not a battle record (no \"ZODREC\" tag at the start)");
  std::string newer = bytes;
  // Byte 6 is the low byte of the version. The checksum is not redone, so the version must be
  // judged before the checksum for this message to appear.
  newer[6] = 2;
  EXPECT_EQ(decodeError(newer), "record.bin: record version 2, this program reads version 1");
  EXPECT_EQ(decodeError(bytes + "xyz"), "record.bin: 3 unexpected bytes after the record");
}

TEST(RecordFile, ADamagedByteFailsTheChecksum) {
  std::string bytes = encodeRecord(sampleRecord());
  // The sample's posX of -13 is stored as F3 FF; the flipped bit makes it B3 FF, which reads as
  // -77.
  bytes[kShipsStart + kShipBytes + 10] ^= 0x40;  // ship 1's posX, still a valid int16
  EXPECT_EQ(decodeError(bytes), "record.bin: checksum mismatch (file damaged)");
}

TEST(RecordFile, OverlongTextIsRefusedBeforeItIsRead) {
  BattleRecord r = sampleRecord();
  // The 16-bit length can hold 256, so the encoder writes the text and the limit is enforced when
  // it is decoded.
  r.sideName[2] = std::string(kMaxRecordText + 1, 'S');
  EXPECT_EQ(decodeError(encodeRecord(r)),
            "record.bin: sideName[2] is 256 bytes long, at most 255 are allowed");
  // A text at the cap is fine.
  r.sideName[2] = std::string(kMaxRecordText, 'S');
  BattleRecord back{};
  std::string error;
  EXPECT_TRUE(decodeRecord(encodeRecord(r), "record.bin", back, error)) << error;
}

struct BadField {
  const char* name;
  // Breaks one rule in a valid sample; the message below is the complaint expected after the file
  // name.
  std::function<void(BattleRecord&)> garble;
  const char* message;
};

class RecordOutOfRange : public ::testing::TestWithParam<BadField> {};

// The record is garbled before it is encoded, so the checksum fits the bad value and cannot be
// what refuses it. decodeRecord has to reach the field checks and report this field.
TEST_P(RecordOutOfRange, IsRefusedWithTheFieldAndItsValue) {
  BattleRecord r = sampleRecord();
  GetParam().garble(r);
  EXPECT_EQ(decodeError(encodeRecord(r)), std::string("record.bin: ") + GetParam().message);
}

// Several limits depend on the rest of the sample, whose fleets of 3 and 2 fill slots 1 to 3 and
// 11 to 12. Heading 0 is refused for ship 11 but lies within the range of the empty slot 15. In
// TalliesDisagree, side 2 starts with 2 ships, one in play and one captured; raising kind 4 from 1
// to 2 makes the sum 3. The case names must be unique and alphanumeric, as the last argument turns
// them into test names.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecordOutOfRange,
    ::testing::Values(
        BadField{"Heading", [](BattleRecord& r) { r.ships[3].heading = 7; },
                 "ships[3].heading is 7, must be 1..6"},
        BadField{"HeadingZeroAfloat", [](BattleRecord& r) { r.ships[11].heading = 0; },
                 "ships[11].heading is 0, must be 1..6"},
        BadField{"HeadingOfEmptySlot", [](BattleRecord& r) { r.ships[15].heading = -1; },
                 "ships[15].heading is -1, must be 0..6"},
        BadField{"SpeedLow", [](BattleRecord& r) { r.ships[1].speed = -2; },
                 "ships[1].speed is -2, must be -1..3"},
        BadField{"SpeedHigh", [](BattleRecord& r) { r.ships[12].speed = 4; },
                 "ships[12].speed is 4, must be -1..3"},
        BadField{"NotAFate", [](BattleRecord& r) { r.ships[2].strength = -250; },
                 "ships[2].strength is -250, must be one of -200, -300, -400, -500"},
        BadField{"ShipBeyondFleet", [](BattleRecord& r) { r.ships[4] = r.ships[3]; },
                 "ships[4].strength marks a ship beyond fleetSize[1] 3"},
        BadField{"MissingShip", [](BattleRecord& r) { r.ships[12] = ShipState{}; },
                 "ships[12].strength is 0, but fleetSize[2] is 2"},
        BadField{"ShipInSlotTen",
                 [](BattleRecord& r) {
                   r.ships[10].strength = 50;
                   r.ships[10].heading = 1;
                 },
                 "ships[10].strength is 50, must be 0..0"},
        BadField{"WrongSide", [](BattleRecord& r) { r.ships[11].side = 1; },
                 "ships[11].side is 1, must be 2..2"},
        BadField{"EmptySlotWithSide", [](BattleRecord& r) { r.ships[5].side = 1; },
                 "ships[5].side is 1, must be 0..0"},
        BadField{"RakedBy", [](BattleRecord& r) { r.ships[1].rakedBy = 21; },
                 "ships[1].rakedBy is 21, must be 0..20"},
        BadField{"BackWater", [](BattleRecord& r) { r.ships[1].backWaterTurns = -3; },
                 "ships[1].backWaterTurns is -3, must be -2..0"},
        BadField{"Grappled", [](BattleRecord& r) { r.ships[3].grappled = 1; },
                 "ships[3].grappled is 1, must be one of 0, -1"},
        BadField{"FleetTooLarge", [](BattleRecord& r) { r.fleetSize[2] = 10; },
                 "fleetSize[2] is 10, must be 1..9"},
        BadField{"FleetEmpty", [](BattleRecord& r) { r.fleetSize[1] = 0; },
                 "fleetSize[1] is 0, must be 1..9"},
        BadField{"TallyNegative", [](BattleRecord& r) { r.lossTally[2][1] = -1; },
                 "lossTally[2][1] is -1, must be 0..9"},
        BadField{"TallyKindFive", [](BattleRecord& r) { r.lossTally[5][2] = 1; },
                 "lossTally[5][2] is 1, must be 0..0"},
        BadField{"TalliesDisagree", [](BattleRecord& r) { r.lossTally[4][2] = 2; },
                 "lossTally kinds 2, 3, 4 and 6 of side 2 add up to 3, not to lossTally[1][2] 2"},
        BadField{"CoastCount", [](BattleRecord& r) { r.coastPointCount = 51; },
                 "coastPointCount is 51, must be 0..50"},
        BadField{"CoastCountNegative", [](BattleRecord& r) { r.coastPointCount = -1; },
                 "coastPointCount is -1, must be 0..50"},
        BadField{"LandFillCount", [](BattleRecord& r) { r.landFillCount = 21; },
                 "landFillCount is 21, must be 0..20"},
        BadField{"CoastPointOffMap", [](BattleRecord& r) { r.coastX[2] = 641; },
                 "coastX[2] is 641, must be 0..640"},
        BadField{"MapWidth", [](BattleRecord& r) { r.mapWidth = 0; },
                 "mapWidth is 0, must be 1..32767"},
        BadField{"SpeedOfPlay", [](BattleRecord& r) { r.speedOfPlay = 6; },
                 "speedOfPlay is 6, must be 1..5"},
        BadField{"Difficulty", [](BattleRecord& r) { r.difficulty = 0; },
                 "difficulty is 0, must be 1..5"},
        BadField{"SoundLevel", [](BattleRecord& r) { r.soundLevel = 5; },
                 "soundLevel is 5, must be one of 0, 10"},
        BadField{"Background", [](BattleRecord& r) { r.backgroundColour = 19; },
                 "backgroundColour is 19, must be one of 16, 17, 18, 20, 21"},
        BadField{"Palette", [](BattleRecord& r) { r.paletteNumber = 2; },
                 "paletteNumber is 2, must be 0..1"},
        BadField{
            "HeadingAngle",
            [](BattleRecord& r) { r.headingAngle[3] = std::numeric_limits<float>::infinity(); },
            "headingAngle[3] is not a finite number"},
        BadField{"Score", [](BattleRecord& r) { r.sideScore[1] = -5; },
                 "sideScore[1] is -5, must be 0..32767"},
        BadField{"Attribute", [](BattleRecord& r) { r.sideAttribute[2][3] = -1; },
                 "sideAttribute[2][3] is -1, must be 0..32767"},
        BadField{"WeakThreshold", [](BattleRecord& r) { r.weakThreshold = -1; },
                 "weakThreshold is -1, must be 0..32767"},
        BadField{"CampaignStage", [](BattleRecord& r) { r.campaignStage = 3; },
                 "campaignStage is 3, must be 0 or 10 and above"}),
    [](const ::testing::TestParamInfo<BadField>& param) { return std::string(param.param.name); });

class RecordFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fixtures::freshTestDir("zod_record_file"); }
  std::filesystem::path dir_;
};

TEST_F(RecordFileOnDisk, WrittenRecordReadsBack) {
  const std::filesystem::path path = dir_ / "battle.rec";
  std::string error;
  ASSERT_TRUE(writeRecordFile(path, sampleRecord(), error)) << error;
  BattleRecord back{};
  ASSERT_TRUE(readRecordFile(path, back, error)) << error;
  EXPECT_EQ(back, sampleRecord());
}

TEST_F(RecordFileOnDisk, AnInvalidRecordIsNotWrittenAndTheOldFileStays) {
  const std::filesystem::path path = dir_ / "battle.rec";
  std::string error;
  // A good file has to be there first, or the last read could not show that the refused write left
  // it alone.
  ASSERT_TRUE(writeRecordFile(path, sampleRecord(), error)) << error;
  BattleRecord bad = sampleRecord();
  bad.ships[1].heading = 9;
  EXPECT_FALSE(writeRecordFile(path, bad, error));
  EXPECT_EQ(error, path.string() + ": record not written: ships[1].heading is 9, must be 1..6");
  BattleRecord back{};
  ASSERT_TRUE(readRecordFile(path, back, error)) << error;
  EXPECT_EQ(back, sampleRecord());
}

TEST_F(RecordFileOnDisk, MissingFileNamesTheFile) {
  BattleRecord back{};
  std::string error;
  EXPECT_FALSE(readRecordFile(dir_ / "none.rec", back, error));
  EXPECT_NE(error.find("none.rec"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace zod::record
