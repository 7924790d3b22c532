/*
 * Turns the text of the ship-shape file into captured images, and converts such images to and from
 * pixel grids. loadShipShapes reads the whole file and asks the cache first; on a miss
 * parseShipShapes draws every number through one NumberReader, the six word counts first, then the
 * Athens images and the Sparta images by heading. Each image must pass checkShipImage before the
 * next is read. Faults travel back as false with a text in error, and a failed load leaves the
 * caller's shapes as they were.
 */
#include "battle/display/ship_shapes.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <utility>

namespace zod::battle {
namespace {

constexpr int kHeaderWords = 2;  // width in bits, height

// Two bits per pixel, rounded up to whole bytes: width 10 takes 20 bits and so 3 bytes, width 20
// takes 5.
int rowBytes(int width) {
  return (2 * width + 7) / 8;
}

bool isSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads the file's numbers one at a time, keeping the line for messages. Each call looks at
// every character once, so reading the file is linear in its length.
class NumberReader {
 public:
  NumberReader(std::string_view text, std::string_view fileName)
      : text_(text), fileName_(fileName) {}

  // The next number into value; false with error naming what was being read (what() says, only
  // when it is needed: a file has hundreds of numbers).
  template <typename Describe>
  bool next(Describe&& what, std::int16_t& value, std::string& error) {
    // A run of separators counts as one, so "1,,2" holds two numbers. Only '\n' advances the line,
    // which counts a CR LF pair once.
    while (pos_ < text_.size() && isSeparator(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    // A DOS end-of-file mark ends the numbers as the end of the text does.
    if (pos_ >= text_.size() || text_[pos_] == '\x1a') {
      // The position stays where it is, so any later call fails here too.
      error = std::string(fileName_) + ": the file ends before " + what();
      return false;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isSeparator(text_[pos_])) ++pos_;
    // Holds at least one character, because the skip above stopped on a non-separator; token[0]
    // relies on that.
    const std::string_view token = text_.substr(start, pos_ - start);

    std::size_t i = 0;
    bool negative = false;
    if (token[0] == '-' || token[0] == '+') {
      negative = token[0] == '-';
      i = 1;
    }
    long magnitude = 0;  // stops growing once it is out of range, so it cannot overflow
    bool anyDigit = false;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') break;
      anyDigit = true;
      // The largest value this can reach is 32768 * 10 + 9 = 327689, which fits a 32-bit long and
      // still fails the range test.
      if (magnitude <= 32768) magnitude = magnitude * 10 + (token[i] - '0');
    }
    // A lone sign has no digit, and "12x" stops before its end; both are refused.
    if (!anyDigit || i != token.size()) {
      error = where() + quoted(token) + " is not a number (" + what() + ")";
      return false;
    }
    // The sign is applied before the range test, so -32768 passes while 32768 does not.
    const long number = negative ? -magnitude : magnitude;
    if (number < -32768 || number > 32767) {
      error = where() + quoted(token) + " is outside -32768..32767 (" + what() + ")";
      return false;
    }
    value = static_cast<std::int16_t>(number);
    return true;
  }

  // Names the line of the number read last, since the separators after it are not skipped until
  // the next call.
  std::string where() const {
    return std::string(fileName_) + ": line " + std::to_string(line_) + ": ";
  }

 private:
  static std::string quoted(std::string_view token) {
    constexpr std::size_t kShown = 20;
    if (token.size() <= kShown) return "\"" + std::string(token) + "\"";
    return "\"" + std::string(token.substr(0, kShown)) + "...\"";
  }

  // Both views point into the caller's strings, which must outlive the reader.
  std::string_view text_;
  std::string_view fileName_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

std::string imageName(int side, int heading) {
  return "the " + std::string(fleetName(side)) + " image for heading " + std::to_string(heading);
}

}  // namespace

std::string_view fleetName(int side) {
  return side == kSparta ? "Sparta" : "Athens";
}

// An odd byte count is rounded up to a whole word. A 20 by 10 image has 5 * 10 = 50 bytes, so 2 +
// 25 = 27 words; a 10 by 1 image has 3 bytes, so 2 + 2 = 4.
int capturedWordCount(int width, int height) {
  return kHeaderWords + (rowBytes(width) * height + 1) / 2;
}

// Without rows the result is a bare header of two zeros, which decodeImage refuses.
console::CapturedImage encodeImage(const PixelRows& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int stride = rowBytes(width);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride * height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] & 3;
      // Pixels 1, 2, 3, 0 are shifted by 6, 4, 2 and 0 and make the byte 0x6C.
      const int shift = 6 - 2 * (x % 4);  // the leftmost pixel of a byte takes the high bits
      bytes[static_cast<std::size_t>(y * stride + x / 4)] |=
          static_cast<std::uint8_t>(value << shift);
    }
  }
  console::CapturedImage image(static_cast<std::size_t>(capturedWordCount(width, height)), 0);
  image[0] = static_cast<std::uint16_t>(2 * width);
  image[1] = static_cast<std::uint16_t>(height);
  // The even byte fills the low half of a word and the odd one the high half: 0x6C then 0x1B
  // become 0x1B6C.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    image[kHeaderWords + i / 2] |= static_cast<std::uint16_t>(bytes[i] << (8 * (i % 2)));
  }
  return image;
}

bool decodeImage(const console::CapturedImage& image, PixelRows& rows) {
  if (image.size() < kHeaderWords) return false;
  const int widthBits = image[0];
  const int height = image[1];
  if (widthBits == 0 || widthBits % 2 != 0 || height == 0) return false;
  const int width = widthBits / 2;
  // Both factors are below 65536, so the product needs the wider type.
  const long long needed =
      kHeaderWords + (static_cast<long long>(rowBytes(width)) * height + 1) / 2;
  // Tested before rows is touched, so a header that claims too much neither reads past the words
  // nor changes the output. Surplus words are accepted.
  if (needed > static_cast<long long>(image.size())) return false;

  const int stride = rowBytes(width);
  rows.assign(static_cast<std::size_t>(height),
              std::vector<std::uint8_t>(static_cast<std::size_t>(width), 0));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t byteIndex = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                                    static_cast<std::size_t>(x / 4);
      const int byte = (image[kHeaderWords + byteIndex / 2] >> (8 * (byteIndex % 2))) & 0xFF;
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3);
    }
  }
  return true;
}

// The heading is tested first because it indexes the size tables. Faults of the image itself are
// worded to follow its name, as in "the Athens image for heading 1 is 24 pixels wide, wider than
// the 20 of its heading".
std::string checkShipImage(const console::CapturedImage& image, int heading) {
  if (heading < 1 || heading > 6) return "heading " + std::to_string(heading) + " does not exist";
  const int words = static_cast<int>(image.size());
  if (words < kHeaderWords) {
    return "has " + std::to_string(words) + " word(s), too few for its width and height";
  }
  const int widthBits = image[0];
  const int height = image[1];
  if (widthBits == 0 || widthBits % 2 != 0) {
    return "gives a width of " + std::to_string(widthBits) +
           " bits, which is not a whole number of pixels (2 bits each)";
  }
  const int width = widthBits / 2;
  if (width > kSpriteWidth[static_cast<std::size_t>(heading)]) {
    return "is " + std::to_string(width) + " pixels wide, wider than the " +
           std::to_string(kSpriteWidth[static_cast<std::size_t>(heading)]) + " of its heading";
  }
  if (height == 0 || height > kSpriteHeight[static_cast<std::size_t>(heading)]) {
    return "is " + std::to_string(height) + " pixels high, outside 1.." +
           std::to_string(kSpriteHeight[static_cast<std::size_t>(heading)]) + " for its heading";
  }
  const int needed = capturedWordCount(width, height);
  if (needed > words) {
    return "is " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels, which needs " + std::to_string(needed) + " words, but its word count gives " +
           std::to_string(words);
  }
  // With a count of 54 the image has 55 words, but 20 by 10 pixels use only 27, so words 27 to 54
  // must be 0.
  for (int i = needed; i < words; ++i) {
    if (image[static_cast<std::size_t>(i)] != 0) {
      return "has a word past its pixels that is not 0 (word " + std::to_string(i) + ")";
    }
  }
  return {};
}

bool parseShipShapes(std::string_view text, std::string_view fileName, ShipShapes& out,
                     std::string& error) {
  NumberReader reader(text, fileName);
  // One count per heading serves both sides.
  std::array<int, 7> lastWord{};
  for (int heading = 1; heading <= 6; ++heading) {
    std::int16_t count = 0;
    const auto what = [heading] { return "the word count for heading " + std::to_string(heading); };
    if (!reader.next(what, count, error)) return false;
    const int limit = kMaxLastWordIndex[static_cast<std::size_t>(heading)];
    // A count of 0 passes here but yields a one-word image, which checkShipImage then refuses as
    // too short for its header.
    if (count < 0 || count > limit) {
      error = reader.where() + what() + " is " + std::to_string(count) + ", outside 0.." +
              std::to_string(limit);
      return false;
    }
    lastWord[static_cast<std::size_t>(heading)] = count;
  }

  // Filled locally and moved to out only at the end, so a fault in a late image leaves out
  // unchanged.
  ShipShapes shapes;
  for (int side = kAthens; side <= kSparta; ++side) {
    for (int heading = 1; heading <= 6; ++heading) {
      const int words = lastWord[static_cast<std::size_t>(heading)] + 1;
      console::CapturedImage& image =
          shapes.image[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
      image.assign(static_cast<std::size_t>(words), 0);
      for (int i = 0; i < words; ++i) {
        std::int16_t value = 0;
        const auto what = [i, side, heading] {
          return "word " + std::to_string(i) + " of " + imageName(side, heading);
        };
        if (!reader.next(what, value, error)) return false;
        // The file holds the words as signed numbers; the image keeps their bit patterns.
        image[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(value);
      }
      const std::string fault = checkShipImage(image, heading);
      if (!fault.empty()) {
        error = reader.where() + imageName(side, heading) + " " + fault;
        return false;
      }
    }
  }
  // Nothing past the last image is read.
  shapes.spriteWidth = kSpriteWidth;
  shapes.spriteHeight = kSpriteHeight;
  out = std::move(shapes);
  return true;
}

bool loadShipShapes(const std::string& path, ShipShapes& out, std::string& error,
                    ShipShapeCache* cache) {
  // Binary mode hands over the bytes as stored, so the parser itself meets the line ends and the
  // end-of-file mark.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  std::string bytes = std::move(text).str();
  if (cache == nullptr) return parseShipShapes(bytes, path, out, error);
  // Without the filled flag an empty file would match a fresh cache and pass as parsed.
  if (!cache->filled || cache->text != bytes) {
    // A file that fails leaves the cache as it was; its fault is found again if it comes back.
    if (!parseShipShapes(bytes, path, cache->shapes, error)) return false;
    // Stored only after parsing succeeds, which keeps the text and the shapes a matching pair.
    cache->text = std::move(bytes);
    cache->filled = true;
  }
  out = cache->shapes;
  return true;
}

}  // namespace zod::battle
