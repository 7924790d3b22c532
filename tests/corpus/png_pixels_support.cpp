/*
 * Turns PNG bytes into rows of 0xRRGGBB values in one pass over the chunks and one over the rows.
 * decodePng joins the image data of all IDAT chunks, has an Inflater expand it, and then undoes
 * each row's filter before it picks out the colours. Inflater reads through one bit cursor that
 * its block readers share, so they must consume the stream strictly in order. Its faults are
 * exceptions, which decodePng turns into false and an error text.
 */
#include "tests/corpus/png_pixels.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace zod::corpus {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A deflate (RFC 1951) decoder; a fault in the stream throws std::runtime_error.
class Inflater {
 public:
  // Only the pointer is kept, so the buffer must outlive run(). Cursor and output are never reset:
  // one object inflates one stream.
  Inflater(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  Bytes run() {
    for (bool last = false; !last;) {
      last = bits(1) == 1;
      const int type = bits(2);
      if (type == 0) {
        stored();
      } else if (type == 1) {
        fixedCodes();
      } else if (type == 2) {
        dynamicCodes();
      } else {
        throw std::runtime_error("deflate block of type 3");
      }
    }
    return out_;
  }

 private:
  // A canonical code: counts[n] is how many symbols have codes of n bits, and symbols lists them
  // by code length, then by value. The codes themselves need not be stored.
  struct Huffman {
    std::array<std::uint16_t, 16> counts{};
    std::vector<std::uint16_t> symbols;
  };

  // Takes bits from the low end of each byte, the first one read becoming the lowest of the
  // result. From 0xB5 (10110101), bits(1) gives 1 and bits(2) then gives 2. A need of 0 reads
  // nothing and gives 0.
  int bits(int need) {
    int value = 0;
    for (int i = 0; i < need; ++i) {
      if (at_ >= size_) throw std::runtime_error("deflate stream cut short");
      value |= ((data_[at_] >> bit_) & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    return value;
  }

  void stored() {
    // A stored block starts on a byte boundary, so the rest of a partly read byte is dropped. With
    // bit_ at 0, at_ already points to an unread byte and must not move.
    if (bit_ != 0) {
      bit_ = 0;
      ++at_;
    }
    if (at_ + 4 > size_) throw std::runtime_error("stored block cut short");
    const std::size_t length = data_[at_] | (data_[at_ + 1] << 8);
    at_ += 4;
    if (at_ + length > size_) throw std::runtime_error("stored block cut short");
    out_.insert(out_.end(), data_ + at_, data_ + at_ + length);
    at_ += length;
  }

  static Huffman build(const std::uint8_t* lengths, int n) {
    Huffman h;
    for (int s = 0; s < n; ++s) ++h.counts[lengths[s]];
    // Length 0 means the symbol is unused. Were those counted, offsets[1] would not be 0 and every
    // symbol would land too far along.
    h.counts[0] = 0;
    std::array<std::uint16_t, 16> offsets{};
    for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + h.counts[len - 1];
    h.symbols.resize(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) {
      if (lengths[s] != 0) h.symbols[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    return h;
  }

  // Lengthens the code bit by bit; first is the lowest code of the current length and index the
  // place of its symbol. For lengths {1, 2, 2}, the bits 1, 0 miss at length 1 (code 1, first 0,
  // count 1), then match at length 2 (code 2, first 2, index 1) and give symbols[1]. A code never
  // falls below first, so the lookup stays inside symbols.
  int decode(const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits(1);
      const int count = h.counts[len];
      if (code - count < first) return h.symbols[static_cast<std::size_t>(index + code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw std::runtime_error("bad Huffman code");
  }

  void codes(const Huffman& lengthCodes, const Huffman& distanceCodes) {
    static constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> kLengthExtra = {
        0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> kDistanceBase = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                           4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                           9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      const int symbol = decode(lengthCodes);
      if (symbol < 256) {
        out_.push_back(static_cast<std::uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return;
      // Symbol 265 gives l = 8: base 11 and one extra bit, so a length of 11 or 12. The extra bits
      // come before the distance code in the stream, which fixes the order of these reads.
      const auto l = static_cast<std::size_t>(symbol - 257);
      if (l >= kLengthBase.size()) throw std::runtime_error("bad length code");
      const int length = kLengthBase[l] + bits(kLengthExtra[l]);
      const auto d = static_cast<std::size_t>(decode(distanceCodes));
      if (d >= kDistanceBase.size()) throw std::runtime_error("bad distance code");
      const auto distance = static_cast<std::size_t>(kDistanceBase[d] + bits(kDistanceExtra[d]));
      if (distance > out_.size()) throw std::runtime_error("distance before the start");
      // Byte by byte on purpose, since the source may overlap what is being written: distance 1
      // and length 5 repeat the last byte five times.
      for (int i = 0; i < length; ++i) out_.push_back(out_[out_.size() - distance]);
    }
  }

  void fixedCodes() {
    std::array<std::uint8_t, 320> lengths{};
    // Symbols 286 and 287 take part in the numbering of the codes although codes() refuses them as
    // lengths.
    for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    for (int s = 288; s < 320; ++s) lengths[s] = 5;
    codes(build(lengths.data(), 288), build(lengths.data() + 288, 30));
  }

  void dynamicCodes() {
    // The largest counts are 288 and 32, which together just fill the 320 entries of lengths;
    // codeCount is at most 19, the size of kOrder.
    const int lengthCount = bits(5) + 257;
    const int distanceCount = bits(5) + 1;
    const int codeCount = bits(4) + 4;
    static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                   11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> codeLengths{};
    for (int i = 0; i < codeCount; ++i) {
      codeLengths[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(i)])] =
          static_cast<std::uint8_t>(bits(3));
    }
    const Huffman lengthCode = build(codeLengths.data(), 19);
    std::array<std::uint8_t, 320> lengths{};
    // Both tables are read as one list, because a repeat may run from the length codes on into the
    // distance codes. Symbol 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros
    // and 18 writes 11 to 138.
    for (int n = 0; n < lengthCount + distanceCount;) {
      const int symbol = decode(lengthCode);
      if (symbol < 16) {
        lengths[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t repeated = 0;
      int times = 0;
      if (symbol == 16) {
        if (n == 0) throw std::runtime_error("repeat with nothing before");
        repeated = lengths[static_cast<std::size_t>(n - 1)];
        times = 3 + bits(2);
      } else if (symbol == 17) {
        times = 3 + bits(3);
      } else {
        times = 11 + bits(7);
      }
      // Must come before the fill, which has no bound of its own.
      if (n + times > lengthCount + distanceCount) throw std::runtime_error("too many lengths");
      while (times-- > 0) lengths[static_cast<std::size_t>(n++)] = repeated;
    }
    codes(build(lengths.data(), lengthCount), build(lengths.data() + lengthCount, distanceCount));
  }

  const std::uint8_t* data_;
  std::size_t size_;
  // The next unread bit is bit_ (0 to 7, from the low end) of data_[at_].
  std::size_t at_ = 0;
  int bit_ = 0;
  // Also the window that distances reach back into, so it has to grow across blocks.
  Bytes out_;
};

// The bytes 00 00 01 40 give 320. Without the cast, a char of 0x80 or more could be negative and
// spoil the higher bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 100, 50
// and 60 the estimate is 90 and the result 100. Ties go to a, then b; another order would decode
// other pixels.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// A refusal may come after width and height were set, so out is only meaningful when the result is
// true.
bool decodePng(const std::string& bytes, Pixels& out, std::string& error) {
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  if (bytes.compare(0, kSignature.size(), kSignature) != 0) {
    error = "no PNG signature";
    return false;
  }
  int colourType = -1;
  std::string zlib;
  std::vector<std::uint32_t> palette;
  // The 12 bytes are the length, type and CRC fields around each chunk's body.
  for (std::size_t at = kSignature.size(); at + 12 <= bytes.size();) {
    const std::uint32_t length = bigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) {
      error = "chunk " + type + " cut short";
      return false;
    }
    const std::string body = bytes.substr(at + 8, length);
    if (type == "IHDR" && length >= 13) {
      out.width = static_cast<int>(bigEndian(body, 0));
      out.height = static_cast<int>(bigEndian(body, 4));
      colourType = static_cast<std::uint8_t>(body[9]);
      if (body[8] != 8 || body[12] != 0) {
        error = "only 8-bit images without interlace are read";
        return false;
      }
    } else if (type == "PLTE") {
      for (std::size_t i = 0; i + 2 < body.size(); i += 3) {
        palette.push_back(bigEndian("\0" + body.substr(i, 3), 0));
      }
    } else if (type == "IDAT") {
      // One compressed stream may be split anywhere between chunks, so it is joined here and
      // inflated only after the loop.
      zlib += body;
    }
    at += 12 + length;
  }
  static constexpr std::array<int, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
  // colourType is still -1 if no header was seen, and kChannels holds 0 for the types PNG does not
  // define. The limit of 16384 a side keeps width * channels well inside an int, and the size test
  // keeps zlib.size() - 2 from wrapping.
  if (colourType < 0 || colourType > 6 || kChannels[static_cast<std::size_t>(colourType)] == 0 ||
      out.width <= 0 || out.height <= 0 || out.width > 1 << 14 || out.height > 1 << 14 ||
      zlib.size() < 2) {
    error = "no image header or data this reader takes";
    return false;
  }
  const int channels = kChannels[static_cast<std::size_t>(colourType)];
  Bytes raw;
  try {
    // The first two bytes are the zlib header, not deflate data.
    raw = Inflater(reinterpret_cast<const std::uint8_t*>(zlib.data()) + 2, zlib.size() - 2).run();
  } catch (const std::runtime_error& fault) {
    error = fault.what();
    return false;
  }
  const auto stride = static_cast<std::size_t>(out.width * channels);
  // Each row has a filter byte in front: 320 by 200 in RGB needs 961 * 200 = 192200 bytes.
  if (raw.size() < (stride + 1) * static_cast<std::size_t>(out.height)) {
    error = "image data shorter than the picture";
    return false;
  }
  // Zeros stand in for the row above the first one.
  Bytes previous(stride, 0), row(stride);
  out.rgb.clear();
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
    const int filter = line[0];
    for (std::size_t x = 0; x < stride; ++x) {
      // Filters work on bytes, so the left neighbour is one whole pixel, or channels bytes, back.
      // It comes from row, already restored, not from the filtered line.
      const int a = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
      const int b = previous[x];
      const int c = x >= static_cast<std::size_t>(channels) ? previous[x - channels] : 0;
      const int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? paeth(a, b, c)
                                          : 0;
      // The sum wraps at 256 as the filters require: 200 + 100 is stored as 44.
      row[x] = static_cast<std::uint8_t>(line[1 + x] + predicted);
    }
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t* p = row.data() + x * channels;
      std::uint32_t rgb = 0;
      if (colourType == 2 || colourType == 6) {
        rgb = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
      } else if (colourType == 3) {
        rgb = p[0] < palette.size() ? palette[p[0]] : 0;
      } else {
        rgb = static_cast<std::uint32_t>(p[0] << 16 | p[0] << 8 | p[0]);
      }
      out.rgb.push_back(rgb);
    }
    previous = row;
  }
  return true;
}

}  // namespace zod::corpus
