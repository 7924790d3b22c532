// The page's build: its toolchain has no zlib, so the deflate data is stored in blocks that need
// no compressor, and CRC-32 and Adler-32 are computed here.
#include <algorithm>
#include <array>

#include "common/files/compression.h"

namespace zod::files {
namespace {

// Reducing both sums at every byte keeps them below 65521, so b fits the upper half of the result.
// The single byte 97 gives a = 98 and b = 98, hence 0x00620062; empty input gives 1.
std::uint32_t adler32(std::span<const std::uint8_t> data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // Built on the first call and kept: entry n is what eight one-bit steps make of n, so the loop
  // below can take a whole byte at a time.
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  // This inversion undoes the one on return, so passing the CRC of one piece as crc continues it
  // over the next.
  crc = ~crc;
  for (const std::uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t crc32Of(std::string_view bytes) {
  return crc32Of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::vector<std::uint8_t> zlibCompressed(std::span<const std::uint8_t> raw) {
  std::vector<std::uint8_t> out{0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets its one final block, of length 0.
  do {  // stored blocks of at most 65535 bytes each
    const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    // The length is repeated with its bits inverted, low byte first: length 5 is written 05 00 FA
    // FF.
    out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // The checksum covers the raw bytes, not the block headers, and goes out high byte first, unlike
  // the lengths.
  const std::uint32_t adler = adler32(raw);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

}  // namespace zod::files
