// Capturing a screen rectangle as an image and placing it back by exclusive-or. The image layout is
// BASIC's: width in bits, height, then the rows four pixels a byte, in words low byte first.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "common/console/graphics.h"

namespace zod::console {

namespace {

constexpr int kBitsPerPixel = 2;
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

// The image's data bytes, the first after the header: the words hold them low byte first, which on
// a little-endian machine is already their order in memory.
const std::uint8_t* dataBytes(const CapturedImage& image, std::size_t count,
                              std::vector<std::uint8_t>& scratch) {
  if constexpr (std::endian::native == std::endian::little) {
    return reinterpret_cast<const std::uint8_t*>(image.data()) + kHeaderBytes;
  }
  scratch.resize(count);
  for (std::size_t i = 0; i < count; ++i) scratch[i] = dataByte(image, i);
  return scratch.data();
}

// The bits of an image row's last byte that hold pixels (the rest is padding).
std::uint8_t lastByteMask(int width) {
  const int bits = width * kBitsPerPixel % 8;
  return static_cast<std::uint8_t>(bits == 0 ? 0xFF : 0xFF << (8 - bits));
}

// Screen rows and image rows are both four pixels a byte, leftmost high, so a row moves as
// bytes: shifted by the image's offset within the screen's first byte, each image byte spreads
// over two screen bytes.
struct RowShift {
  int right;          // bits an image byte moves right into the screen byte under it
  int stride;         // image bytes a row
  int screenBytes;    // screen bytes a row touches
  std::uint8_t last;  // lastByteMask
};

// Eight bytes as one number, the first byte highest, as pixels run left to right.
constexpr int kWordBytes = 8;

std::uint64_t swapBytes(std::uint64_t v) {
#if defined(__GNUC__)
  return __builtin_bswap64(v);
#else
  v = ((v & 0x00FF00FF00FF00FFu) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFu);
  v = ((v & 0x0000FFFF0000FFFFu) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFu);
  return (v << 32) | (v >> 32);
#endif
}

std::uint64_t loadWord(const std::uint8_t* at) {
  std::uint64_t v = 0;
  std::memcpy(&v, at, sizeof v);
  if constexpr (std::endian::native == std::endian::little) v = swapBytes(v);
  return v;
}

// Exclusive-or of v (first byte highest) into the eight bytes at `at`: the bytes there need no
// turning round for it, only v.
void xorWord(std::uint8_t* at, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = swapBytes(v);
  std::uint64_t old = 0;
  std::memcpy(&old, at, sizeof old);
  old ^= v;
  std::memcpy(at, &old, sizeof old);
}

// How many rows from the first, `stride` bytes apart, have eight bytes to read before `end`.
int rowsWithAWord(const std::uint8_t* first, const std::uint8_t* end, int stride, int rows) {
  const std::ptrdiff_t room = end - first;
  if (room < kWordBytes) return 0;
  return static_cast<int>(std::min<std::ptrdiff_t>(rows, (room - kWordBytes) / stride + 1));
}

// A row of `bytes` (at most eight) as one number, first byte highest. Where eight bytes from the
// row's start would run past `end`, the eight that end with the row are read instead.
std::uint64_t loadRow(const std::uint8_t* row, int bytes, const std::uint8_t* end) {
  if (end - row >= kWordBytes) return loadWord(row);
  return loadWord(row + bytes - kWordBytes) << (8 * (kWordBytes - bytes));
}

// Exclusive-or of a row of `bytes` (at most eight, v's first byte highest) into the screen at
// `row`, by the same eight bytes as loadRow.
void xorRow(std::uint8_t* row, int bytes, const std::uint8_t* end, std::uint64_t v) {
  if (end - row >= kWordBytes) return xorWord(row, v);
  xorWord(row + bytes - kWordBytes, v >> (8 * (kWordBytes - bytes)));
}

RowShift rowShift(int x, int width) {
  const int right = (x % kPixelsPerByte) * kBitsPerPixel;
  return RowShift{right, rowBytes(width), (right + width * kBitsPerPixel + 7) / 8,
                  lastByteMask(width)};
}

}  // namespace

int captureImage(const ScreenState& screen, int x1, int y1, int x2, int y2, CapturedImage& out) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!onScreen(x1, y1) || !onScreen(x2, y2)) return kIllegalFunctionCall;
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const RowShift shift = rowShift(x1, width);
  const std::size_t bytes = kHeaderBytes + static_cast<std::size_t>(shift.stride) * height;
  CapturedImage image((bytes + 1) / 2, 0);
  image[0] = static_cast<std::uint16_t>(width * kBitsPerPixel);
  image[1] = static_cast<std::uint16_t>(height);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* line = screen.pixels.data() + pixelByte(x1, y1 + row);
    for (int i = 0; i < shift.stride; ++i) {
      const int high = line[i] << shift.right;
      const int low = i + 1 < shift.screenBytes ? line[i + 1] >> (8 - shift.right) : 0;
      int byte = (high | low) & 0xFF;
      if (i == shift.stride - 1) byte &= shift.last;
      const std::size_t at = kHeaderBytes + static_cast<std::size_t>(row) * shift.stride + i;
      image[at / 2] = static_cast<std::uint16_t>(image[at / 2] | (at % 2 == 0 ? byte : byte << 8));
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
  const RowShift shift = rowShift(x, width);
  const std::size_t bytes = kHeaderBytes + static_cast<std::size_t>(shift.stride) * height;
  if (bytes > image.size() * 2) return kIllegalFunctionCall;
  // Width and height are at most 32767 and 65535, so the far corner cannot overflow an int.
  if (!onScreen(x, y) || !onScreen(x + width - 1, y + height - 1)) return kIllegalFunctionCall;
  std::vector<std::uint8_t> scratch;
  const std::uint8_t* source = dataBytes(image, bytes - kHeaderBytes, scratch);
  const std::uint8_t* const sourceEnd = source + (image.size() * 2 - kHeaderBytes);
  const std::uint8_t* const screenEnd = screen.pixels.data() + screen.pixels.size();
  // A row that spans at most eight screen bytes goes as one 64-bit number.
  const bool narrow = shift.screenBytes <= kWordBytes;
  const std::uint64_t rowMask = narrow ? ~std::uint64_t{0} << (64 - width * kBitsPerPixel) : 0;
  const int last = shift.stride - 1;
  std::uint8_t* line = screen.pixels.data() + pixelByte(x, y);
  int row = 0;
  if (narrow) {
    // The rows with eight bytes to read from both come first: all but the last few, if any.
    const std::uint8_t* const dataStart = source;
    const int wordRows = std::min(rowsWithAWord(source, sourceEnd, shift.stride, height),
                                  rowsWithAWord(line, screenEnd, kGraphicsRowBytes, height));
    for (; row < wordRows; ++row, source += shift.stride, line += kGraphicsRowBytes) {
      xorWord(line, (loadWord(source) & rowMask) >> shift.right);
    }
    // The last few read their eight bytes back from their end. The screen is far more than eight
    // bytes, so its rows always can; a row of an image of a few bytes may not, and goes bytewise.
    for (; row < height && (source - dataStart) + shift.stride >= kWordBytes;
         ++row, source += shift.stride, line += kGraphicsRowBytes) {
      const std::uint64_t bits = loadRow(source, shift.stride, sourceEnd) & rowMask;
      xorRow(line, shift.screenBytes, screenEnd, bits >> shift.right);
    }
  }
  for (; row < height; ++row, source += shift.stride, line += kGraphicsRowBytes) {
    const unsigned lastByte = source[last] & shift.last;
    if (shift.right == 0) {
      for (int i = 0; i < last; ++i) line[i] ^= source[i];
      line[last] = static_cast<std::uint8_t>(line[last] ^ lastByte);
      continue;
    }
    // Each image byte's low bits spill into the next screen byte.
    unsigned carry = 0;
    for (int i = 0; i < last; ++i) {
      line[i] = static_cast<std::uint8_t>(line[i] ^ (((carry << 8) | source[i]) >> shift.right));
      carry = source[i];
    }
    line[last] = static_cast<std::uint8_t>(line[last] ^ (((carry << 8) | lastByte) >> shift.right));
    if (shift.screenBytes > shift.stride) {
      line[shift.stride] =
          static_cast<std::uint8_t>(line[shift.stride] ^ ((lastByte << (8 - shift.right)) & 0xFF));
    }
  }
  return 0;
}

}  // namespace zod::console
