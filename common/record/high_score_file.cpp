/*
 * Reads and writes five-slot score tables inside a file of fixed-size records. Each record is
 * first copied into a buffer of its own, from which the fields are taken by offset or into which
 * they are encoded. Reading is lenient and turns absent bytes into zeros, while a separate strict
 * check decides whether some bytes may pass for such a file at all. Writing patches the bytes read
 * earlier, so a caller reads the file first and passes the same bytes back with the changed table.
 */
#include "common/record/high_score_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/record/battle_record.h"
#include "common/record/game_file.h"
#include "common/record/mbf.h"

namespace zod::record {
namespace {

// Slot 1 of the campaign table is thus record 25 + 1 = 26.
constexpr int kCampaignTableBase = 25;
// The offsets follow from the field sizes: 12 + 10 = 22 for the speed, two bytes more for the
// difficulty, two more for the score.
constexpr std::size_t kSpeedAt = 22;
constexpr std::size_t kDifficultyAt = 24;
constexpr std::size_t kScoreAt = 26;
constexpr std::size_t kUsedBytes = 30;  // 30 and 31 are no field

using Record = std::array<std::uint8_t, kRecordBytes>;

Record recordBytes(std::string_view file, int record) {
  Record bytes{};
  // Records count from 1, so record must be at least 1; record 26 starts at byte 25 * 32 = 800.
  const std::size_t start = static_cast<std::size_t>(record - 1) * kRecordBytes;
  for (std::size_t i = 0; i < kRecordBytes && start + i < file.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(file[start + i]);
  }
  return bytes;
}

std::int16_t read16(const Record& bytes, std::size_t at) {
  // The bytes widen to int before the shift, so the high byte is not lost; FF FF comes back as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8));
}

void write16(Record& bytes, std::size_t at, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<std::uint8_t>(u & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

std::string readText(const Record& bytes, std::size_t at, std::size_t size) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
}

void writeText(Record& bytes, std::size_t at, std::size_t size, std::string_view text) {
  for (std::size_t i = 0; i < size; ++i) {
    // A longer text is cut at the field's size, a shorter one filled up with blanks.
    bytes[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

int readScore(const Record& bytes) {
  MbfBytes mbf{};
  std::copy_n(bytes.begin() + kScoreAt, mbf.size(), mbf.begin());
  const double value = std::round(fromMbf(mbf));
  // Tested before the conversion, since a stored single can be far larger than an int holds.
  if (std::fabs(value) > kMaxScore) return 0;
  return static_cast<int>(value);
}

// Takes the record's present bytes and overwrites only the fields, so the last two bytes pass
// through.
Record encode(const HighScoreEntry& entry, Record bytes) {
  writeText(bytes, 0, kNameBytes, entry.name);
  writeText(bytes, kNameBytes, kDateBytes, entry.date);
  write16(bytes, kSpeedAt, entry.speedOfPlay);
  write16(bytes, kDifficultyAt, entry.difficulty);
  // A single holds whole numbers up to 65535 exactly, so a clamped score survives the conversion.
  const MbfBytes mbf = toMbf(static_cast<float>(std::clamp(entry.score, -kMaxScore, kMaxScore)));
  std::copy(mbf.begin(), mbf.end(), bytes.begin() + kScoreAt);
  return bytes;
}

constexpr int kMostSettingValue = 5;  // speed of play and difficulty

bool nameByte(std::uint8_t c) {
  // Zero is allowed because withTable fills new records with zero bytes; codes from 128 up pass
  // too.
  return c == 0 || (c >= 32 && c != 127);
}

bool dateByte(std::uint8_t c) {
  return c == 0 || c == ' ' || c == '-' || (c >= '0' && c <= '9');
}

bool settingInRange(std::int16_t value) {
  return value >= 0 && value <= kMostSettingValue;
}

bool recordInRange(const Record& bytes) {
  const auto begin = bytes.begin();
  MbfBytes mbf{};
  std::copy_n(begin + kScoreAt, mbf.size(), mbf.begin());
  const double score = fromMbf(mbf);
  // The unrounded score is compared with its rounded value, so a stored 12.5 is refused here
  // though readScore would round it.
  return std::all_of(begin, begin + kNameBytes, nameByte) &&
         std::all_of(begin + kNameBytes, begin + kNameBytes + kDateBytes, dateByte) &&
         settingInRange(read16(bytes, kSpeedAt)) && settingInRange(read16(bytes, kDifficultyAt)) &&
         std::fabs(score) <= kMaxScore && score == std::round(score);
}

}  // namespace

bool isHighScoreFile(std::string_view bytes) {
  if (bytes.empty() || bytes.size() % kRecordBytes != 0) return false;
  const int records = static_cast<int>(bytes.size() / kRecordBytes);
  for (int r = 1; r <= records; ++r) {
    if (!recordInRange(recordBytes(bytes, r))) return false;
  }
  return true;
}

int tableBase(int campaignStage) {
  // Stage 10 and above gives 25, any lower stage 0.
  return campaignStage >= kFirstCampaignStage ? kCampaignTableBase : 0;
}

HighScoreEntry readRecord(std::string_view file, int record) {
  const Record bytes = recordBytes(file, record);
  HighScoreEntry entry;
  entry.name = readText(bytes, 0, kNameBytes);
  entry.date = readText(bytes, kNameBytes, kDateBytes);
  entry.speedOfPlay = read16(bytes, kSpeedAt);
  entry.difficulty = read16(bytes, kDifficultyAt);
  entry.score = readScore(bytes);
  return entry;
}

HighScoreTable readTable(std::string_view file, int base) {
  HighScoreTable table;
  for (int i = 1; i <= kTableSlots; ++i) {
    table[static_cast<std::size_t>(i - 1)] = readRecord(file, base + i);
  }
  return table;
}

std::string withTable(std::string file, int base, const HighScoreTable& table) {
  // The end of the table's last record: 5 * 32 = 160 bytes for base 0, 30 * 32 = 960 for base 25.
  const std::size_t end = static_cast<std::size_t>(base + kTableSlots) * kRecordBytes;
  if (file.size() < end) file.resize(end, '\0');
  for (int i = 1; i <= kTableSlots; ++i) {
    const int record = base + i;
    const Record bytes = encode(table[static_cast<std::size_t>(i - 1)], recordBytes(file, record));
    const std::size_t start = static_cast<std::size_t>(record - 1) * kRecordBytes;
    // Copies 30 of the 32 bytes, leaving the rest of the record as it stands in the file.
    std::copy_n(bytes.begin(), kUsedBytes, file.begin() + static_cast<std::ptrdiff_t>(start));
  }
  return file;
}

HighScoreEntry clearedEntry() {
  return {std::string(kNameBytes, ' '), std::string(kDateBytes, ' '), 0, 0, 0};
}

HighScoreRead readHighScoreFile(const files::GameDir& dir, std::string& bytes, std::string& error) {
  switch (readGameFile(dir, kHighScoreFileName, bytes, error)) {
    case GameFileRead::Read:
      return HighScoreRead::Read;
    case GameFileRead::Missing:
      // readGameFile leaves the text alone when the file is missing, so old contents must be
      // cleared here.
      bytes.clear();
      return HighScoreRead::Missing;
    case GameFileRead::Failed:
      break;
  }
  return HighScoreRead::Unreadable;
}

bool writeHighScoreTable(const files::GameDir& dir, std::string& file, int base,
                         const HighScoreTable& table, std::string& error) {
  std::string bytes = withTable(file, base, table);
  const files::FileKind highScoreFile{"a high-score file", isHighScoreFile};
  if (!writeGameFile(dir, kHighScoreFileName, bytes, error, highScoreFile)) return false;
  // The caller's bytes change only after the write has succeeded, so they keep matching the file
  // on the disk.
  file = std::move(bytes);
  return true;
}

}  // namespace zod::record
