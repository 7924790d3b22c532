#pragma once
// Deflate and CRC-32 as PNG and the record file use them: zlib's own in the desktop build; the
// page, whose toolchain has no zlib, stores the bytes uncompressed (compression_stored.cpp).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zod::files {

// CRC-32 (IEEE 802.3) of bytes, continued from crc (0 to start).
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t crc32Of(std::string_view bytes);

// raw as one zlib stream (header, deflate data, Adler-32), compressed as far as zlib goes.
std::vector<std::uint8_t> zlibCompressed(std::span<const std::uint8_t> raw);

}  // namespace zod::files
