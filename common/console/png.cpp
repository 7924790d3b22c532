// PNG files with the image data compressed by zlib: a 320 x 200 picture of four colours takes a
// kilobyte or two.
#include "common/console/png.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "common/files/compression.h"

namespace zod::console {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, whatever the machine's own order: 320, or 0x00000140, goes out as
// 00 00 01 40.
void putBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers type and data but not the length, so
// typeAt marks where the checksummed part begins.
void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBig32(out, files::crc32Of(std::span(out).subspan(typeAt)));
}

}  // namespace

bool writePng(const std::string& path, const platform::Frame& frame, std::string& error) {
  // Both sides are known to be positive before they are cast and multiplied, and the matching
  // count keeps every pixel index below inside the vector.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() !=
          static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
    error = path + ": the frame has no pixels or the wrong number of them";
    return false;
  }
  Bytes raw;
  // Each row takes one filter byte plus three bytes a pixel: 320 x 200 needs 200 * 961 = 192200
  // bytes.
  raw.reserve(static_cast<std::size_t>(frame.height) *
              (1 + static_cast<std::size_t>(frame.width) * 3));
  for (int y = 0; y < frame.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t rgb = frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
      // Red, green, blue from 0xRRGGBB, the top byte dropped: 0xAA5500 gives AA, 55, 00.
      raw.push_back(static_cast<std::uint8_t>(rgb >> 16));
      raw.push_back(static_cast<std::uint8_t>(rgb >> 8));
      raw.push_back(static_cast<std::uint8_t>(rgb));
    }
  }

  Bytes header;
  putBig32(header, static_cast<std::uint32_t>(frame.width));
  putBig32(header, static_cast<std::uint32_t>(frame.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter set, no interlace

  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", files::zlibCompressed(raw));
  putChunk(file, "IEND", {});

  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose may change errno, so the reason for a failed write is kept first. The close is checked
  // too, since buffered bytes may reach the disk only then.
  const int savedErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = path + ": " + std::strerror(written ? errno : savedErrno);
    return false;
  }
  return true;
}

}  // namespace zod::console
