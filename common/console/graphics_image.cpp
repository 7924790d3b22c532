// Capturing a screen rectangle as an image and placing it back by exclusive-or. The image layout is
// BASIC's: width in bits, height, then the rows four pixels a byte, in words low byte first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/console/graphics.h"

namespace zod::console {

namespace {

constexpr int kBitsPerPixel = 2;
constexpr int kPixelsPerByte = 8 / kBitsPerPixel;
constexpr std::size_t kHeaderBytes = 4;

bool onScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < kGraphicsWidth && y < kGraphicsHeight;
}

int rowBytes(int width) {
  return (width * kBitsPerPixel + 7) / 8;
}

// Byte i of the image's data, counting from the first byte after the header.
std::uint8_t dataByte(const CapturedImage& image, std::size_t i) {
  const std::size_t at = kHeaderBytes + i;
  const std::uint16_t word = image[at / 2];
  return static_cast<std::uint8_t>(at % 2 == 0 ? word & 0xFF : word >> 8);
}

int shiftFor(int x) {
  return 8 - kBitsPerPixel * (1 + x % kPixelsPerByte);
}

}  // namespace

int captureImage(const ScreenState& screen, int x1, int y1, int x2, int y2, CapturedImage& out) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!onScreen(x1, y1) || !onScreen(x2, y2)) return kIllegalFunctionCall;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const int stride = rowBytes(width);
  const std::size_t bytes = kHeaderBytes + static_cast<std::size_t>(stride) * height;
  CapturedImage image((bytes + 1) / 2, 0);
  image[0] = static_cast<std::uint16_t>(width * kBitsPerPixel);
  image[1] = static_cast<std::uint16_t>(height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const std::size_t at =
          kHeaderBytes + static_cast<std::size_t>(row) * stride + col / kPixelsPerByte;
      const int bits = readPixel(screen, x1 + col, y1 + row) << shiftFor(col);
      image[at / 2] = static_cast<std::uint16_t>(image[at / 2] | (at % 2 == 0 ? bits : bits << 8));
    }
  }
  out = std::move(image);
  return 0;
}

int placeImage(ScreenState& screen, const CapturedImage& image, int x, int y) {
  if (image.size() < 2) return kIllegalFunctionCall;
  const int width = image[0] / kBitsPerPixel;
  const int height = image[1];
  if (width == 0 || height == 0) return kIllegalFunctionCall;
  const int stride = rowBytes(width);
  const std::size_t bytes = kHeaderBytes + static_cast<std::size_t>(stride) * height;
  if (bytes > image.size() * 2) return kIllegalFunctionCall;
  // Width and height are at most 32767 and 65535, so the far corner cannot overflow an int.
  if (!onScreen(x, y) || !onScreen(x + width - 1, y + height - 1)) return kIllegalFunctionCall;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const std::uint8_t byte =
          dataByte(image, static_cast<std::size_t>(row) * stride + col / kPixelsPerByte);
      const int bits = (byte >> shiftFor(col)) & 3;
      setPixel(screen, x + col, y + row, readPixel(screen, x + col, y + row) ^ bits);
    }
  }
  return 0;
}

}  // namespace zod::console
