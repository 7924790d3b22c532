/*
 * Turns a BattleRecord into bytes and back, and saves and loads it as a file. Encoder and Decoder
 * are the two visitors that visitRecordFields drives, the one appending to a string, the other
 * moving a position through a view. Decoding fills a local record and hands it over only after the
 * last check. Writing runs the same checkRecord before it encodes.
 */
#include "common/record/record_file.h"

#include <algorithm>
#include <array>
#include <bit>

#include "common/files/atomic_file.h"
#include "common/files/compression.h"
#include "common/files/read_file.h"
#include "common/record/record_fields.h"

namespace zod::record {
namespace {

using detail::FieldName;

// Shifts rather than a memory copy fix the byte order on any machine: 0x1234 is stored as 34 12.
void putU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

struct Encoder {
  std::string out;

  void field(const std::int16_t& v, FieldName) { putU16(out, static_cast<std::uint16_t>(v)); }
  void field(const float& v, FieldName) { putU32(out, std::bit_cast<std::uint32_t>(v)); }
  void field(const std::string& s, FieldName) {
    // encodeRecord does not check its record, so a text is cut at 65535 bytes to keep the stored
    // length equal to the bytes that follow.
    const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
    putU16(out, static_cast<std::uint16_t>(n));
    out.append(s, 0, n);
  }
};

// Reads fields in order; after the first fault it reads nothing more.
struct Decoder {
  // A view of the caller's bytes, which must outlive the Decoder. pos never passes in.size().
  std::string_view in;
  std::size_t pos = 0;
  std::string problem;

  // Tests that n bytes remain but does not move pos; the reads that follow do. Subtracting cannot
  // wrap, as pos is at most in.size(), while pos + n might for a huge n.
  bool take(std::size_t n, const FieldName& name) {
    if (!problem.empty()) return false;
    if (in.size() - pos >= n) return true;
    problem = "the file ends early, in " + name.text() + " (at byte " + std::to_string(pos) +
              " of " + std::to_string(in.size()) + ")";
    return false;
  }
  // Has no bounds check of its own: a successful take must already have covered the byte.
  std::uint8_t byte() { return static_cast<std::uint8_t>(in[pos++]); }
  std::uint16_t u16() {
    const std::uint16_t lo = byte();
    return static_cast<std::uint16_t>(lo | (byte() << 8));
  }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int shift = 0; shift < 32; shift += 8) v |= std::uint32_t{byte()} << shift;
    return v;
  }

  void field(std::int16_t& v, const FieldName& name) {
    if (take(2, name)) v = static_cast<std::int16_t>(u16());
  }
  void field(float& v, const FieldName& name) {
    if (take(4, name)) v = std::bit_cast<float>(u32());
  }
  void field(std::string& s, const FieldName& name) {
    if (!take(2, name)) return;
    const std::size_t n = u16();
    // Tested before the text's bytes are asked for, so an overlong length is reported as such and
    // not as an early end. Setting problem makes every later take fail.
    if (n > kMaxRecordText) {
      problem = name.text() + " is " + std::to_string(n) + " bytes long, at most " +
                std::to_string(kMaxRecordText) + " are allowed";
      return;
    }
    if (take(n, name)) {
      s.assign(in.substr(pos, n));
      pos += n;
    }
  }
};

constexpr std::size_t kChecksumBytes = 4;

}  // namespace

std::string encodeRecord(const BattleRecord& record) {
  Encoder e;
  e.out.append(kRecordMagic);
  putU16(e.out, kRecordVersion);
  detail::visitRecordFields(record, e);
  // The checksum is computed before putU32 appends to the string, so it covers the magic, the
  // version and all fields but not itself.
  putU32(e.out, files::crc32Of(e.out));
  // A member is not moved on return by itself; without std::move the whole string would be copied.
  return std::move(e.out);
}

bool decodeRecord(std::string_view bytes, const std::string& sourceName, BattleRecord& out,
                  std::string& error) {
  auto fail = [&](const std::string& problem) {
    error = sourceName + ": " + problem;
    return false;
  };
  if (bytes.size() < kRecordMagic.size() || bytes.substr(0, kRecordMagic.size()) != kRecordMagic) {
    return fail("not a battle record (no \"ZODREC\" tag at the start)");
  }
  Decoder d{bytes, kRecordMagic.size(), {}};
  if (!d.take(2, FieldName{"version"})) return fail(d.problem);
  const std::uint16_t version = d.u16();
  if (version != kRecordVersion) {
    return fail("record version " + std::to_string(version) + ", this program reads version " +
                std::to_string(kRecordVersion));
  }
  BattleRecord record{};
  detail::visitRecordFields(record, d);
  if (d.take(kChecksumBytes, FieldName{"checksum"})) {
    // Noted before u32 moves pos, because the checksum covers only the bytes in front of it.
    const std::size_t checked = d.pos;
    const std::uint32_t stored = d.u32();
    // Comes before the comparison, so extra bytes are named as the fault even when the checksum
    // matches.
    if (d.pos != bytes.size()) {
      return fail(std::to_string(bytes.size() - d.pos) + " unexpected bytes after the record");
    }
    if (stored != files::crc32Of(bytes.substr(0, checked)))
      return fail("checksum mismatch (file damaged)");
  }
  // A fault in a field also makes take fail for the checksum, so the block above is skipped and
  // the first fault is reported here.
  if (!d.problem.empty()) return fail(d.problem);
  std::string problem;
  if (!checkRecord(record, problem)) return fail(problem);
  out = std::move(record);
  return true;
}

bool writeRecordFile(const std::filesystem::path& path, const BattleRecord& record,
                     std::string& error) {
  std::string problem;
  // Checked before the file is touched, so a refused record leaves an existing file as it was.
  if (!checkRecord(record, problem)) {
    error = path.string() + ": record not written: " + problem;
    return false;
  }
  // A link in the record's place is followed only to a saved record.
  const files::FileKind savedRecord{"a saved battle record", [](std::string_view bytes) {
                                      BattleRecord existing;
                                      std::string ignored;
                                      return decodeRecord(bytes, "", existing, ignored);
                                    }};
  return files::writeFileAtomically(path, encodeRecord(record), error, {}, savedRecord);
}

bool readRecordFile(const std::filesystem::path& path, BattleRecord& out, std::string& error) {
  std::string bytes;
  if (!files::readWholeFile(path, bytes, error)) return false;
  return decodeRecord(bytes, path.string(), out, error);
}

}  // namespace zod::record
