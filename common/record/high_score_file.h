#pragma once
// The high-score file "vel.sts": records of 32 bytes, two tables of five in the one file (records
// 1 to 5 for single battles, 26 to 30 for campaign battles). Record layout: name (12 bytes,
// blank-filled), date (10, mm-dd-yyyy), speed of play and difficulty (16-bit, low byte first),
// score (a single in the Microsoft Binary Format) and two bytes that mean nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/game_dir.h"

namespace zod::record {

inline constexpr const char* kHighScoreFileName = "vel.sts";
inline constexpr std::size_t kRecordBytes = 32;
inline constexpr std::size_t kNameBytes = 12;
inline constexpr std::size_t kDateBytes = 10;
inline constexpr int kTableSlots = 5;
// No two 16-bit scores differ by more; a stored score beyond it is damage, not a result.
inline constexpr int kMaxScore = 65535;

struct HighScoreEntry {
  std::string name;  // the bytes as typed or stored; cut to 12 only when stored
  std::string date;
  std::int16_t speedOfPlay = 0;
  std::int16_t difficulty = 0;
  int score = 0;  // 0 marks an empty slot
};

using HighScoreTable = std::array<HighScoreEntry, kTableSlots>;  // slot 1 (best) first

// Slot i of the table in use is record tableBase + i.
int tableBase(int campaignStage);

// Record n (from 1) of the file's bytes. Bytes beyond the end of the file read as zero, so a
// missing or cut-off record is an empty slot. A score too large to be a result reads as 0.
HighScoreEntry readRecord(std::string_view file, int record);
HighScoreTable readTable(std::string_view file, int base);

// The file with the table's five records put in, every other byte as it was: a shorter file is
// first filled up with zero bytes, a longer one keeps its tail, and the two meaningless bytes of
// each record stay what they were.
std::string withTable(std::string file, int base, const HighScoreTable& table);

// Whether bytes are plainly a high-score file, for a link found in its place (see
// files::FileKind): a whole number of records (at least one) with every field in range: name
// bytes 0 or printable, date bytes 0, blank, digits or '-', speed of play and difficulty 0 to 5,
// the score a whole number no larger than any result. Only this check is so strict; reading the
// table takes damaged files as far as they go.
bool isHighScoreFile(std::string_view bytes);

// The entry that a cleared slot holds: blank name and date, zeros.
HighScoreEntry clearedEntry();

enum class HighScoreRead { Read, Missing, Unreadable };

// The file's bytes from the game directory. Missing: there is none yet (a new file holds no
// records; bytes is then empty); Unreadable: error says why (a folder, unreadable, too large).
HighScoreRead readHighScoreFile(const files::GameDir& dir, std::string& bytes, std::string& error);

// Replaces the file atomically with `file` (the bytes read) with the table put in; on success
// `file` becomes what was written, on failure the old file stays whole and error says why.
bool writeHighScoreTable(const files::GameDir& dir, std::string& file, int base,
                         const HighScoreTable& table, std::string& error);

}  // namespace zod::record
