// The fuzz entries of the file readers: each reader must refuse bad bytes with an error that names
// the file, leave its output alone when it refuses, and hand back only what its format allows.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/core/battle_end.h"
#include "battle/display/ship_shapes.h"
#include "common/console/graphics.h"
#include "common/files/item_reader.h"
#include "common/files/screen_image_file.h"
#include "common/record/record_file.h"
#include "common/record/results_file.h"
#include "tests/fuzz_regressions/fuzz_entry.h"
#include "tests/fuzz_regressions/temp_file.h"
#include "tools/screens/screen_source.h"

namespace zod::fuzz {
namespace {

bool mentions(const std::string& error, std::string_view part) {
  return error.find(part) != std::string::npos;
}

// CRC-32 as zlib computes it, bit by bit: a second opinion on the record file's own.
std::uint32_t zlibCrc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// Whether the last four bytes hold, little-endian, the CRC-32 of the bytes before them.
bool checksumHolds(std::string_view text) {
  if (text.size() < 4) return false;
  std::uint32_t stored = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[text.size() - 4 + i]))
              << (8 * i);
  }
  return stored == zlibCrc32(text.substr(0, text.size() - 4));
}

// The battle ends by writing the results file from its record; the results program must read
// that file back, texts and all.
std::string resultsReadBack(const record::BattleRecord& rec) {
  record::BattleResults got;
  std::string error;
  if (!record::parseResults(record::formatResults(record::resultsOf(rec)), got, error)) {
    return "the results program cannot read the battle's results file: " + error;
  }
  bool same = got.sideScore[1] == rec.sideScore[1] && got.sideScore[2] == rec.sideScore[2] &&
              got.campaignStage == rec.campaignStage;
  // Element 0 of each table is no side and no kind, and is not written.
  for (std::size_t kind = 1; kind < record::kTallyKinds; ++kind) {
    for (std::size_t side = 1; side < record::kSides; ++side) {
      same = same && got.lossTally[kind][side] == rec.lossTally[kind][side];
    }
  }
  if (!same) return "the results file reads back other numbers";
  // The writer turns a double quote into ', and a line end or an end-of-file mark into a blank;
  // other texts stay as they are.
  const auto plain = [](const std::string& t) { return t.find_first_of("\"\r\n\x1a") == t.npos; };
  for (const auto& [written, read] : {std::pair{&rec.scenarioTitle, &got.scenarioTitle},
                                      std::pair{&rec.sideName[1], &got.sideName[1]},
                                      std::pair{&rec.sideName[2], &got.sideName[2]}}) {
    if (plain(*written) && *written != *read) return "the results file reads back other texts";
  }
  return {};
}

// Reads one record file's bytes and checks what the reader promises of the result.
std::string decodeRecordBytes(std::string_view text) {
  record::BattleRecord out;
  out.ships[3].strength = 77;  // a mark that a refused read must leave in place
  const record::BattleRecord before = out;
  std::string error;
  if (!record::decodeRecord(text, "fuzz.rec", out, error)) {
    if (!error.starts_with("fuzz.rec")) return "the error does not begin with the file: " + error;
    if (!(out == before)) return "a refused record changed the output";
    if (checksumHolds(text) && mentions(error, "checksum mismatch")) {
      return "a good checksum was refused";
    }
    return {};
  }
  std::string problem;
  if (!record::checkRecord(out, problem)) return "an accepted record fails its check: " + problem;
  // Every field is stored one way only, so the accepted bytes are the record's own.
  if (record::encodeRecord(out) != text) return "an accepted record encodes to other bytes";
  return resultsReadBack(out);
}

}  // namespace

std::string consumeRecordFile(Bytes bytes) {
  const std::string_view text = asText(bytes);
  if (std::string problem = decodeRecordBytes(text); !problem.empty()) return problem;
  // Mutated bytes almost never keep their checksum, which would hide every later check from the
  // fuzzer; so the bytes are also read with the checksum their last four bytes should hold.
  if (text.size() < 4) return {};
  std::string mended(text);
  const std::uint32_t crc = zlibCrc32(text.substr(0, text.size() - 4));
  for (std::size_t i = 0; i < 4; ++i) {
    mended[text.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  }
  return decodeRecordBytes(mended);
}

std::string consumeScreenImage(Bytes bytes) {
  const TempFile file("screen.bld", bytes);
  if (!file.written()) return "cannot write " + file.path().string();
  const files::ScreenImageRead read = files::readScreenImage(file.path());
  if (!read.error.empty() && !mentions(read.error, "screen.bld")) {
    return "the error does not name the file: " + read.error;
  }
  if (read.bytes.size() > files::kScreenImageMaxData) return "more than a screen was read";
  const bool isImage = bytes.size() >= files::kScreenImageHeader && bytes[0] == 0xFD;
  if (!isImage) {
    if (read.error.empty() || !read.bytes.empty()) return "a file that is no image was taken";
    return {};
  }
  const Bytes data = bytes.subspan(files::kScreenImageHeader);
  if (read.bytes.size() > data.size() ||
      !std::equal(read.bytes.begin(), read.bytes.end(), data.begin())) {
    return "the bytes read are not the file's data";
  }
  const std::size_t declared = bytes[5] | (bytes[6] << 8);
  const bool whole = read.bytes.size() == std::min(declared, files::kScreenImageMaxData);
  if (whole != read.error.empty()) return "the error does not match what was read";
  return {};
}

std::string consumeScreenSource(Bytes bytes) {
  const files::ScreenSource source = files::parseScreenSource(asText(bytes));
  if (!source.error.empty()) {
    if (!source.cells.empty()) return "a refused source gave cells";
    if (!source.error.starts_with("line ")) return "the error names no line: " + source.error;
    return {};
  }
  if (source.cells.size() != files::kSourceColumns * files::kSourceRows * 2) {
    return "a parsed source is not one whole screen: " + std::to_string(source.cells.size());
  }
  for (std::size_t i = 1; i < source.cells.size(); i += 2) {
    if (source.cells[i] & 0x80) return "a cell has a blinking background";
  }
  return {};
}

std::string consumeShipShapes(Bytes bytes) {
  battle::ShipShapes out;
  out.spriteWidth[2] = 99;  // a mark that a refused read must leave in place
  const battle::ShipShapes before = out;
  std::string error;
  if (!battle::parseShipShapes(asText(bytes), "fuzz.shp", out, error)) {
    if (!mentions(error, "fuzz.shp")) return "the error does not name the file: " + error;
    if (out.image != before.image || out.spriteWidth != before.spriteWidth ||
        out.spriteHeight != before.spriteHeight) {
      return "a refused file changed the output";
    }
    return {};
  }
  // The battle places every sprite on the map; an accepted image must be placeable there.
  console::ScreenState screen;
  screen.mode = console::ScreenMode::Graphics;
  screen.columns = 40;
  for (int side : {battle::kAthens, battle::kSparta}) {
    for (int heading = 1; heading <= 6; ++heading) {
      const console::CapturedImage& image = out.image[side][heading];
      const std::string problem = battle::checkShipImage(image, heading);
      if (!problem.empty()) return "an accepted image fails its check: " + problem;
      if (console::placeImage(screen, image, 100, 100) != 0) return "an accepted image won't place";
    }
  }
  return {};
}

// The first byte chooses which kind of item each read asks for, two bits a read in turn; the rest
// is the text. Reading goes on until the first error, which must then stick.
std::string consumeItemReader(Bytes bytes) {
  const unsigned plan = bytes.empty() ? 0 : bytes[0];
  const std::string_view text = bytes.empty() ? std::string_view{} : asText(bytes.subspan(1));
  files::ItemReader reader{std::string(text), "fuzz.dat"};
  // Every successful read consumes at least its separator; the end of the text is an error.
  const std::size_t maxReads = text.size() + 2;
  int lastLine = reader.line();
  for (std::size_t n = 0;; ++n) {
    if (n > maxReads) return "more items were read than the text can hold";
    bool read = false;
    switch ((plan >> (2 * (n % 4))) & 3U) {
      case 0: {
        std::string item = "mark";
        read = reader.readText(item);
        if (read && item.size() > files::kMaxItemLength) return "a text item is too long";
        if (!read && item != "mark") return "a failed text read changed its output";
        break;
      }
      case 1: {
        std::int16_t item = 12345;
        read = reader.readInt(item);
        if (!read && item != 12345) return "a failed number read changed its output";
        break;
      }
      case 2: {
        std::int16_t item = 7;
        read = reader.readInt(item, "digit", 0, 9);
        if (read && (item < 0 || item > 9)) return "an integer read outside its range";
        if (!read && item != 7) return "a failed number read changed its output";
        break;
      }
      default: {
        std::int16_t item = -9;
        read = reader.readInt(item, "count", -9, 9);
        if (read && (item < -9 || item > 9)) return "an integer read outside its range";
        if (!read && item != -9) return "a failed number read changed its output";
        break;
      }
    }
    if (reader.line() < lastLine) return "the line number went back";
    lastLine = reader.line();
    if (read != reader.ok()) return "a read's result disagrees with ok()";
    if (!read) break;
  }
  const std::string first = reader.error();
  if (!mentions(first, "fuzz.dat")) return "the error does not name the file: " + first;
  std::string text2;
  std::int16_t number = 0;
  if (reader.readText(text2) || reader.readInt(number)) {
    return "a read after an error succeeded";
  }
  if (reader.error() != first) return "the error changed after the first";
  return {};
}

}  // namespace zod::fuzz
