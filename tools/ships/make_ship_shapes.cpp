// Builds the ship-shape file the battle program loads from its readable source, the ASCII art
// in data/ships/bireme.txt.
//
//   make_ship_shapes SOURCE OUTPUT
//
// The output holds the six word counts, then the six Athens images and the six Sparta images, as
// signed 16-bit decimal numbers. Both sides share the counts, so where the two images of a heading
// differ in length the shorter one is padded with zero words.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/display/ship_shapes.h"

namespace {

using zod::battle::PixelRows;
namespace console = zod::console;

// The header line serves twice: it reveals a duplicate or missing image, and it gives later errors
// about the whole image a place to point at.
struct SourceImage {
  int headerLine = 0;  // 0 while the image has not appeared
  PixelRows rows;
};

// images[side][heading], as in the game.
using SourceImages = std::array<std::array<SourceImage, 7>, 3>;

// Also drops the CR that a file with CR LF endings leaves on each line. A line of blanks becomes
// empty, which the caller skips.
std::string trimmed(const std::string& line) {
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
  std::size_t begin = 0;
  while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
  return line.substr(begin, end - begin);
}

// "athens 1" .. "sparta 6"; false when the line is not such a header.
bool parseHeader(const std::string& line, int& side, int& heading) {
  // The fleet name is gathered in lower case, so "Athens 1" is accepted as well. The line must
  // come in trimmed, because a trailing blank would fail the length test below.
  std::string word;
  std::size_t i = 0;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
    ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (word == "athens") {
    side = zod::battle::kAthens;
  } else if (word == "sparta") {
    side = zod::battle::kSparta;
  } else {
    return false;
  }
  // Exactly one character may remain, so "sparta 12" is refused. When nothing remains the first
  // test already holds and line[i] is not examined.
  if (i + 1 != line.size() || line[i] < '1' || line[i] > '6') return false;
  heading = line[i] - '0';
  return true;
}

// Reads the art line by line: a header selects the current image and the pixel rows after it are
// added there. Completeness is checked once the input ends, so the images may come in any order.
// On failure it returns false with the error set, and the images may be partly filled.
bool parseSource(std::istream& in, const std::string& name, SourceImages& images,
                 std::string& error) {
  std::string raw;
  int lineNumber = 0;
  SourceImage* current = nullptr;
  int currentSide = 0;
  // Returns false so that a caller can set the error and leave in one statement.
  auto fail = [&](int line, const std::string& message) {
    error = name + ":" + std::to_string(line) + ": " + message;
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    // No pixel is a letter, so the first character is enough to tell a header from a row. A
    // misspelt header is therefore reported as a bad header, not as bad pixels.
    if (std::isalpha(static_cast<unsigned char>(line[0]))) {
      int side = 0;
      int heading = 0;
      if (!parseHeader(line, side, heading)) {
        return fail(lineNumber, "expected a header such as \"athens 1\" or \"sparta 6\", found \"" +
                                    line + "\"");
      }
      SourceImage& image =
          images[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
      if (image.headerLine != 0) {
        return fail(lineNumber, "a second image for " + line + " (the first is on line " +
                                    std::to_string(image.headerLine) + ")");
      }
      image.headerLine = lineNumber;
      // Points into the caller's fixed-size array, which never moves its elements, so it stays
      // valid until the next header.
      current = &image;
      currentSide = side;
      continue;
    }
    if (current == nullptr) return fail(lineNumber, "a row of pixels before the first header");
    std::vector<std::uint8_t> row;
    for (const char c : line) {
      if (c == '.') {
        row.push_back(0);
      } else if (c >= '0' && c <= '3') {
        // Each fleet has its own colour, the one the palette menu names for it.
        if (c != '0' && c - '0' != currentSide) {
          // The side number doubles as the colour digit, so a row pasted under the wrong fleet is
          // caught here.
          return fail(lineNumber, std::string(zod::battle::fleetName(currentSide)) +
                                      " is drawn in colour " + std::to_string(currentSide) +
                                      ", not " + std::string(1, c));
        }
        // '0' and '.' both give pixel value 0.
        row.push_back(static_cast<std::uint8_t>(c - '0'));
      } else {
        return fail(lineNumber, "'" + std::string(1, c) +
                                    "' is not a pixel: use '.' for none or a colour digit");
      }
    }
    // The first row sets the width and the others must match it, so an image reaches the encoder
    // as a full rectangle.
    if (!current->rows.empty() && row.size() != current->rows[0].size()) {
      return fail(lineNumber, "row of " + std::to_string(row.size()) +
                                  " pixels in an image whose first row has " +
                                  std::to_string(current->rows[0].size()));
    }
    current->rows.push_back(std::move(row));
  }
  // getline stops the loop at the end of the file and on a read failure alike; bad() tells the
  // failure apart, before a cut-off file could be reported as lacking images.
  if (in.bad()) {
    error = name + ": cannot be read";
    return false;
  }
  // An image that never appeared has no line to name, so its message carries only the file name;
  // one with a header but no rows is reported at that header.
  for (int side = zod::battle::kAthens; side <= zod::battle::kSparta; ++side) {
    for (int heading = 1; heading <= 6; ++heading) {
      const SourceImage& image =
          images[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
      const std::string label =
          std::string(zod::battle::fleetName(side)) + " heading " + std::to_string(heading);
      if (image.headerLine == 0) {
        error = name + ": no image for " + label;
        return false;
      }
      if (image.rows.empty())
        return fail(image.headerLine, "the image for " + label + " has no rows");
    }
  }
  return true;
}

// Encodes the images, pads each heading's pair to one length and checks them as the game will.
bool encodeImages(const SourceImages& source, const std::string& name,
                  std::array<std::array<console::CapturedImage, 7>, 3>& images,
                  std::array<int, 7>& lastWord, std::string& error) {
  // Two passes over the sides for each heading: the first encodes both images and finds the longer
  // length, the second pads and checks. They cannot be merged, since the length for the first side
  // is unknown until the second is encoded.
  for (int heading = 1; heading <= 6; ++heading) {
    const auto h = static_cast<std::size_t>(heading);
    std::size_t words = 0;
    for (int side = zod::battle::kAthens; side <= zod::battle::kSparta; ++side) {
      images[static_cast<std::size_t>(side)][h] =
          zod::battle::encodeImage(source[static_cast<std::size_t>(side)][h].rows);
      words = std::max(words, images[static_cast<std::size_t>(side)][h].size());
    }
    // The index of the last word, not the count. Images of 18 and 20 words are both brought to 20,
    // and 19 is stored.
    lastWord[h] = static_cast<int>(words) - 1;
    for (int side = zod::battle::kAthens; side <= zod::battle::kSparta; ++side) {
      console::CapturedImage& image = images[static_cast<std::size_t>(side)][h];
      image.resize(words, 0);
      const SourceImage& art = source[static_cast<std::size_t>(side)][h];
      // The check sees the padded image, the same words that will be written. An empty string
      // means that it found no fault, and only then is the length limit tested.
      std::string fault = zod::battle::checkShipImage(image, heading);
      if (fault.empty() && lastWord[h] > zod::battle::kMaxLastWordIndex[h]) {
        // The limit is a last index too, hence the + 1 to name it as a number of words.
        fault = "takes " + std::to_string(words) + " words, more than the " +
                std::to_string(zod::battle::kMaxLastWordIndex[h] + 1) + " its heading allows";
      }
      if (!fault.empty()) {
        error = name + ":" + std::to_string(art.headerLine) + ": the image " + fault +
                " (the size table allows " + std::to_string(zod::battle::kSpriteWidth[h]) + " by " +
                std::to_string(zod::battle::kSpriteHeight[h]) + ")";
        return false;
      }
    }
  }
  return true;
}

// Writes 16 numbers to a line, with commas between them and a newline in place of the comma at
// each line's end. 17 words give a line of 16 and a line of 1. Each non-empty list ends its own
// line, so the next call starts on a fresh one.
void writeWords(std::ostream& out, const std::vector<std::int16_t>& words) {
  constexpr std::size_t kPerLine = 16;
  for (std::size_t i = 0; i < words.size(); ++i) {
    out << words[i] << (i + 1 == words.size() || (i + 1) % kPerLine == 0 ? "\n" : ",");
  }
}

std::vector<std::int16_t> asSigned(const console::CapturedImage& image) {
  std::vector<std::int16_t> words;
  words.reserve(image.size());
  // The file holds signed 16-bit numbers: a word above 32767 is written as its negative twin.
  for (const std::uint16_t word : image) {
    // The subtraction is done in int, so the value already fits 16 bits when it is cast: 40000
    // becomes -25536 and 65535 becomes -1.
    words.push_back(static_cast<std::int16_t>(word <= 32767 ? static_cast<int>(word)
                                                            : static_cast<int>(word) - 65536));
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2 and any later failure with 1, so a build script can tell them apart.
  if (argc != 3) {
    std::cerr << "usage: make_ship_shapes SOURCE OUTPUT\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];

  std::ifstream in(sourcePath);
  if (!in) {
    std::cerr << "make_ship_shapes: " << sourcePath << ": cannot be opened\n";
    return 1;
  }
  // Indexed by side and heading directly; heading 0 is never filled or written.
  SourceImages source;
  std::array<std::array<console::CapturedImage, 7>, 3> images;
  std::array<int, 7> lastWord{};
  std::string error;
  // Encoding runs only if parsing succeeded, because it relies on every image having rows. Both
  // finish before any output is opened, so a faulty source leaves the old output as it was.
  if (!parseSource(in, sourcePath, source, error) ||
      !encodeImages(source, sourcePath, images, lastWord, error)) {
    std::cerr << "make_ship_shapes: " << error << "\n";
    return 1;
  }

  // Written beside the output and renamed over it, so a failed run leaves no half file.
  const std::string temporaryPath = outputPath + ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename, which Windows may
    // refuse for an open file. Truncating discards what an earlier failed run left behind.
    std::ofstream out(temporaryPath, std::ios::trunc);
    // These are the last-word indexes from encodeImages(), one less than the number of words in
    // each image of that heading.
    std::vector<std::int16_t> counts;
    for (int heading = 1; heading <= 6; ++heading) {
      counts.push_back(static_cast<std::int16_t>(lastWord[static_cast<std::size_t>(heading)]));
    }
    writeWords(out, counts);
    // All headings of one side come before the other side's.
    for (int side = zod::battle::kAthens; side <= zod::battle::kSparta; ++side) {
      for (int heading = 1; heading <= 6; ++heading) {
        writeWords(
            out,
            asSigned(images[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)]));
      }
    }
    // Without the flush, words still in the buffer could fail to reach the disk after the test
    // below had passed. On failure the temporary file stays, but the real output is untouched.
    out.flush();
    if (!out) {
      std::cerr << "make_ship_shapes: " << temporaryPath << ": cannot be written\n";
      return 1;
    }
  }
  // Passing an error code makes rename report a failure here instead of throwing out of main.
  std::error_code renameError;
  std::filesystem::rename(temporaryPath, outputPath, renameError);
  if (renameError) {
    std::cerr << "make_ship_shapes: " << outputPath << ": " << renameError.message() << "\n";
    return 1;
  }
  return 0;
}
