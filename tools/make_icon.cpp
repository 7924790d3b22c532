// Turns one of the game's icon PNGs (8-bit RGBA, as data/desktop/icons/ holds them) into a C++
// table of pixels for the window's icon, so that the game needs no image reader at run time.
//
//   make_icon ICON.png OUT.cpp

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t big32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// The picture as rows of RGBA bytes; false with the reason in error.
bool decodeRgba(const Bytes& file, int& width, int& height, Bytes& rgba, std::string& error) {
  static const Bytes kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
    error = "not a PNG file";
    return false;
  }
  Bytes zlib;
  bool header = false;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length = big32(file, at);
    if (length > file.size() - at - 12) break;
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    if (type == "IHDR" && length == 13) {
      width = static_cast<int>(big32(file, data));
      height = static_cast<int>(big32(file, data + 4));
      // 8 bits, RGBA, deflate, adaptive filters, not interlaced: what the icons are.
      header = file[data + 8] == 8 && file[data + 9] == 6 && file[data + 10] == 0 &&
               file[data + 11] == 0 && file[data + 12] == 0;
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                  file.begin() + static_cast<std::ptrdiff_t>(data + length));
    }
    at += 12 + length;
  }
  if (!header || width <= 0 || height <= 0 || width > 256 || height > 256) {
    error = "not an 8-bit RGBA picture of at most 256 x 256 without interlacing";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  Bytes raw(static_cast<std::size_t>(height) * (stride + 1));
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &size, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK ||
      size != raw.size()) {
    error = "the image data does not inflate to the picture's size";
    return false;
  }
  rgba.assign(static_cast<std::size_t>(height) * stride, 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* out = &rgba[y * stride];
    const std::uint8_t* up = y > 0 ? &rgba[(y - 1) * stride] : nullptr;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= 4 ? out[x - 4] : 0;
      const int b = up != nullptr ? up[x] : 0;
      const int c = x >= 4 && up != nullptr ? up[x - 4] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          error = "row " + std::to_string(y) + " has an unknown filter";
          return false;
      }
      out[x] = static_cast<std::uint8_t>(in[x] + predicted);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_icon ICON.png OUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int width = 0;
  int height = 0;
  Bytes rgba;
  std::string error;
  if (!in.is_open() || !decodeRgba(file, width, height, rgba, error)) {
    std::cerr << "make_icon: " << argv[1] << ": " << (error.empty() ? "cannot read" : error)
              << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "// Made by tools/make_icon from the game's icon; do not edit.\n"
         "#include \"common/platform/window_icon.h\"\n\n"
         "namespace zod::platform {\n\n"
         "const int kWindowIconWidth = "
      << width << ";\nconst int kWindowIconHeight = " << height
      << ";\n// 0xAARRGGBB, row by row from the top.\n"
         "const std::uint32_t kWindowIconPixels[] = {\n";
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const std::uint32_t argb = (std::uint32_t{rgba[i + 3]} << 24) | (std::uint32_t{rgba[i]} << 16) |
                               (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    char word[16];
    std::snprintf(word, sizeof word, "0x%08x,", argb);
    out << (i % 32 == 0 ? "    " : " ") << word << (i % 32 == 28 ? "\n" : "");
  }
  out << "};\n\n}  // namespace zod::platform\n";
  if (!out) {
    std::cerr << "make_icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
