#pragma once
// Decodes a PNG file to its pixels, so that screens are compared as pictures and any encoder that
// writes the same picture passes. Reads what an encoder may write for an 8-bit image: grey, RGB,
// palette, grey with alpha and RGBA, any deflate block type, every row filter, no interlace.

#include <cstdint>
#include <string>
#include <vector>

namespace zod::corpus {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row; alpha is dropped
};

// False with the reason in error when the bytes are no PNG this reader takes.
bool decodePng(const std::string& bytes, Pixels& out, std::string& error);

}  // namespace zod::corpus
