#pragma once
// The battle record as a file, so that a battle can be started again from the record the set-up
// program handed over.
//
// Format, version 1. Every value is little-endian; nothing is padded.
//   bytes 0..5   magic "ZODREC"
//   bytes 6..7   version, u16 (1)
//   then every field of BattleRecord in declaration order, every table element from index 0:
//     int16 -> 2 bytes, two's complement
//     real  -> 4 bytes, IEEE-754 single precision bits
//     text  -> u16 length, then that many bytes (at most kMaxRecordText)
//     ships[0..20]: each ShipState field in declaration order (15 int16, 30 bytes a slot)
//     sideAttribute[0..2][0..6], lossTally[0..6][0..2]: first index outer
//   last 4 bytes  CRC-32 (IEEE 802.3, as zlib computes it) of every byte before it, u32
// Nothing may follow the checksum. A reader checks, in order: magic, version, that every field is
// present, the checksum, and then every field against its range (checkRecord).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/record/battle_record.h"

namespace zod::record {

// The record file set-up saves in the game directory for every battle it hands over, and the
// battle program starts from when it is started alone.
inline constexpr const char* kRecordFileName = "battle.rec";

inline constexpr std::string_view kRecordMagic = "ZODREC";
inline constexpr std::uint16_t kRecordVersion = 1;
inline constexpr std::size_t kMaxRecordText = 255;

// The bytes of the record, exactly as they are stored; does not check the record.
std::string encodeRecord(const BattleRecord& record);

// Reads bytes into out (untouched on failure); error begins with sourceName and says what and
// where the fault is.
bool decodeRecord(std::string_view bytes, const std::string& sourceName, BattleRecord& out,
                  std::string& error);

// Whether every field lies in its range and the tables agree with each other; when not, problem
// names the first field at fault and its value.
bool checkRecord(const BattleRecord& record, std::string& problem);

// Checks the record and replaces the file atomically. error names the file.
bool writeRecordFile(const std::filesystem::path& path, const BattleRecord& record,
                     std::string& error);
bool readRecordFile(const std::filesystem::path& path, BattleRecord& out, std::string& error);

}  // namespace zod::record
