/*
 * Converts between a screen image file, a short header followed by raw data, and the data alone.
 * Reading looks only at the first header byte and the length field, and the outcome comes back as
 * bytes plus an error text. Both directions cap the data at kScreenImageMaxData.
 */
#include "common/files/screen_image_file.h"

#include <algorithm>
#include <fstream>

namespace zod::files {

ScreenImageRead readScreenImage(const std::filesystem::path& path) {
  ScreenImageRead result;
  const std::string name = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "Cannot open screen image " + name;
    return result;
  }
  // Never more than a screen's worth is read, whatever the file's size.
  std::vector<std::uint8_t> head(kScreenImageHeader + kScreenImageMaxData);
  // A file shorter than the buffer makes this read fail, which is expected; gcount still tells how
  // many bytes arrived.
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const std::size_t got = static_cast<std::size_t>(in.gcount());
  if (got < kScreenImageHeader || head[0] != 0xFD) {
    result.error = "Screen image " + name + " is not a screen image";
    return result;
  }
  // The length is stored low byte first: 0x40 then 0x1F means 0x1F40, or 8000 bytes.
  const std::size_t declared = static_cast<std::size_t>(head[5] | (head[6] << 8));
  const std::size_t wanted = std::min(declared, kScreenImageMaxData);
  // The subtraction cannot wrap, since files shorter than the header were refused above. Bytes
  // beyond the declared length are ignored.
  const std::size_t held = std::min(wanted, got - kScreenImageHeader);
  result.bytes.assign(head.begin() + kScreenImageHeader,
                      head.begin() + static_cast<std::ptrdiff_t>(kScreenImageHeader + held));
  // A short file sets the error but keeps the bytes it had, so callers can get both; an error does
  // not mean that bytes is empty.
  if (held < wanted) {
    result.error = "Screen image " + name + " is short: " + std::to_string(held) + " of " +
                   std::to_string(declared) + " bytes";
  }
  return result;
}

std::vector<std::uint8_t> encodeScreenImage(const std::vector<std::uint8_t>& data) {
  // Longer data is cut without notice, and the header then declares the cut length, so the two
  // agree.
  const std::size_t n = std::min(data.size(), kScreenImageMaxData);
  std::vector<std::uint8_t> out(kScreenImageHeader + n);
  const std::uint8_t header[kScreenImageHeader] = {0xFD,
                                                   0x00,
                                                   0xB8,
                                                   0x00,
                                                   0x00,
                                                   static_cast<std::uint8_t>(n & 0xFF),
                                                   static_cast<std::uint8_t>(n >> 8)};
  std::copy(header, header + kScreenImageHeader, out.begin());
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n),
            out.begin() + static_cast<std::ptrdiff_t>(kScreenImageHeader));
  return out;
}

}  // namespace zod::files
