// The PNG writer: the file is read back here with a decoder of its own (zlib inflates), checking
// the signature, every chunk's CRC, the zlib stream and every pixel.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/console/png.h"
#include "common/console/render.h"
#include "tests/support/test_support.h"

namespace zod::console {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each round trip here writes a frame with writePng, reads the file into memory with
// PngFile::readBack and hands the bytes to decode, which walks the chunks, inflates the pixel data
// and returns a Decoded to compare with the frame. The CRC is worked out bit by bit, so a mistake
// in the writer's checksum isn't repeated on the reading side. The last two tests cover what
// writePng does when it can't or won't write: it returns false and fills in the error text.
std::uint32_t bitwiseCrc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction turns the low bit into a mask: 1 gives all ones and applies the polynomial,
    // 0 gives zero and leaves only the shift.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Big-endian, so the bytes 00 00 02 80 give 640. There is no range check, so the caller must know
// that at + 3 is inside b.
std::uint32_t big32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Decodes what writePng writes; any fault is a test failure.
Decoded decode(const Bytes& file) {
  Decoded out;
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  Bytes zlib;
  std::vector<std::string> chunkTypes;
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: length, type and CRC at 4 each. IEND, with no data,
  // is exactly that long.
  while (at + 12 <= file.size()) {
    const std::uint32_t length = big32(file, at);
    EXPECT_LE(at + 12 + length, file.size());
    // EXPECT_LE records the failure but doesn't leave the function, so this return keeps the reads
    // below inside the file.
    if (at + 12 + length > file.size()) return out;
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the size length + 4.
    EXPECT_EQ(big32(file, at + 8 + length), bitwiseCrc(file.data() + at + 4, length + 4)) << type;
    chunkTypes.push_back(type);
    const Bytes data(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                     file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    if (type == "IHDR") {
      out.width = static_cast<int>(big32(data, 0));
      out.height = static_cast<int>(big32(data, 4));
      EXPECT_EQ(data[8], 8);  // bit depth
      EXPECT_EQ(data[9], 2);  // RGB
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), data.begin(), data.end());
    }
    at += 12 + length;
  }
  EXPECT_EQ(at, file.size());
  EXPECT_EQ(chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  // One zlib stream (header, deflate data, Adler-32), inflated by zlib itself.
  EXPECT_GE(zlib.size(), 6u);
  // The first two bytes of a zlib stream, read as one big-endian number, must divide by 31: 0x78
  // 0x01 is 30721, or 31 * 991.
  EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
  // Each row is a filter byte and three bytes a pixel, so a width of 3 gives 10.
  const std::size_t stride = 1 + static_cast<std::size_t>(out.width) * 3;
  Bytes raw(stride * static_cast<std::size_t>(out.height) + 1);  // one spare: no more data
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // On success rawSize becomes the number of bytes really produced, so one byte too many shows up
  // in the size check below.
  EXPECT_EQ(uncompress(raw.data(), &rawSize, zlib.data(), static_cast<uLong>(zlib.size())), Z_OK);
  raw.resize(rawSize);

  EXPECT_EQ(raw.size(), stride * static_cast<std::size_t>(out.height));
  if (raw.size() != stride * static_cast<std::size_t>(out.height)) return out;
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * stride;
    // Filter 0 means the row's bytes are the colours themselves; with another filter the loop
    // below would read differences as pixels.
    EXPECT_EQ(row[0], 0) << "filter of row " << y;
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* p = row + 1 + x * 3;
      out.pixels.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
  }
  return out;
}

class PngFile : public ::testing::Test {
 protected:
  void SetUp() override { dir = fixtures::freshTestDir("zod_png"); }
  Bytes readBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path dir;
};

TEST_F(PngFile, ASmallFrameRoundTrips) {
  // Pure red, green and blue, and 0x123456 with three different bytes, expose swapped channels;
  // unequal sides expose swapped width and height.
  platform::Frame frame{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}};
  std::string error;
  ASSERT_TRUE(writePng((dir / "small.png").string(), frame, error)) << error;
  const Decoded decoded = decode(readBack(dir / "small.png"));
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(decoded.pixels, frame.pixels);
}

TEST_F(PngFile, AWideTextScreenRoundTrips) {
  // Every character in every colour pair, so that all sixteen colours reach the file.
  ScreenState screen;
  for (std::size_t i = 0; i < screen.textMemory.size(); ++i) {
    // Even bytes are characters and odd bytes attributes. The cast wraps at 256, so byte 600 holds
    // character 44 and byte 601 attribute 85.
    screen.textMemory[i] = static_cast<std::uint8_t>(i % 2 == 0 ? i / 2 : i / 7);
  }
  // With blinking on, the top attribute bit wouldn't select the bright backgrounds.
  screen.blinkEnabled = false;
  platform::Frame frame;
  renderFrame(screen, frame);
  std::string error;
  ASSERT_TRUE(writePng((dir / "wide.png").string(), frame, error)) << error;
  const Decoded decoded = decode(readBack(dir / "wide.png"));
  EXPECT_EQ(decoded.width, 640);
  EXPECT_EQ(decoded.height, 200);
  EXPECT_EQ(decoded.pixels, frame.pixels);
}

TEST_F(PngFile, AGraphicsScreenIsCompressed) {
  // Bands of the four colours, as a map with its coast and text rows is: a few kilobytes at
  // most, where the raw pixels are 192 KB.
  platform::Frame frame{320, 200, std::vector<std::uint32_t>(320 * 200)};
  constexpr std::uint32_t kColours[] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  // i / 320 is the row, and nine rows make a band: pixel 2880 starts row 9 and takes the second
  // colour; row 36 is black again.
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = kColours[i / 320 / 9 % 4];
  std::string error;
  ASSERT_TRUE(writePng((dir / "bands.png").string(), frame, error)) << error;
  const Bytes file = readBack(dir / "bands.png");
  // Pixels stored without compression would pass the round trip, so only this limit shows that the
  // data shrinks.
  EXPECT_LT(file.size(), 4096u);
  EXPECT_EQ(decode(file).pixels, frame.pixels);
}

TEST_F(PngFile, AnUnwritablePathGivesFalseAndAMessage) {
  platform::Frame frame{1, 1, {0}};
  std::string error;
  const std::string path = (dir / "no such directory" / "x.png").string();
  EXPECT_FALSE(writePng(path, frame, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(PngFile, AFrameWithoutMatchingPixelsIsRefused) {
  std::string error;
  EXPECT_FALSE(writePng((dir / "empty.png").string(), platform::Frame{}, error));
  EXPECT_FALSE(error.empty());
  // Three pixels can't fill 4 * 4 = 16, and the refusal must leave no file behind.
  EXPECT_FALSE(writePng((dir / "short.png").string(), platform::Frame{4, 4, {1, 2, 3}}, error));
  EXPECT_FALSE(std::filesystem::exists(dir / "short.png"));
}

}  // namespace
}  // namespace zod::console
