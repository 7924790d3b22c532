#include "common/files/compression.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace zod::files {

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  // zlib takes at most a uInt at a time.
  constexpr std::size_t kMostAtOnce = std::numeric_limits<uInt>::max();
  uLong value = crc;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = std::min(bytes.size() - at, kMostAtOnce);
    value = crc32(value, bytes.data() + at, static_cast<uInt>(length));
    at += length;
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t crc32Of(std::string_view bytes) {
  return crc32Of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::vector<std::uint8_t> zlibCompressed(std::span<const std::uint8_t> raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  // Only a lack of memory makes compress2 fail when the output holds its bound.
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::bad_alloc();
  }
  out.resize(size);
  return out;
}

}  // namespace zod::files
