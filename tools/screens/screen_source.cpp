/*
 * Turns the text form of a screen image into character and attribute byte pairs. The first pass
 * walks the lines, picks an action by each line's first word, and gathers the legend, the default
 * key and the raw rows of the two blocks. Rows are decoded only after the last line, so a colour
 * or default line may stand below the block that relies on it. The first error text stops both
 * passes, and the caller gets either the cells or that error, never both.
 */
#include "tools/screens/screen_source.h"

#include "common/console/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

namespace zod::files {
namespace {

// The position of a name is its colour number, so the order is part of the format: "cyan" at index
// 3 gives 3.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgrey",    "darkgrey", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};

// The text is a view into the caller's buffer, so a Line is usable only while that buffer lives.
// Numbers start at 1, which leaves 0 free to mean "not seen".
struct Line {
  int number;
  std::string_view text;
};

std::string at(int line) {
  return "line " + std::to_string(line) + ": ";
}
std::string at(int line, int column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

std::vector<Line> splitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  std::vector<Line> lines;
  int number = 1;
  // A final newline adds no empty line: "a\n" gives one line and empty text gives none, which
  // finish() has to allow for.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Files with CR LF endings parse the same; a leftover CR would otherwise keep "end" from
    // matching and count as a character in the rows.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({number++, line});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Decodes one line of UTF-8. On a bad sequence, gives nothing and says where it is.
std::optional<std::u32string> decodeUtf8(const Line& line, std::string& error) {
  std::u32string out;
  const std::string_view s = line.text;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The count of continuation bytes the lead byte announces; -1 for a byte that leads nothing.
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    // The last continuation byte must lie inside the line. This is settled before the loop below
    // reads ahead, so a sequence cut off by the line end is an error, not an overrun.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    // Keeps the payload bits of the lead byte: 7, 5, 4 or 3 of them for 0 to 3 continuation bytes.
    // For E2 94 80 the mask is 0x0F, leaving 2; the next bytes make it 0x94 and then 0x2500.
    char32_t c = lead & (0x7F >> (extra < 1 ? 0 : extra + 1));
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // The least code point each length may carry. C0 80 decodes to 0, below 0x80, and is refused
    // as an overlong form; surrogates and values above 0x10FFFF fail in the same test.
    constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kLeast[extra < 0 ? 0 : extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // The column counts characters decoded so far, not bytes, so it matches what an editor
      // shows.
      error = at(line.number, static_cast<int>(out.size()) + 1) + "not valid UTF-8";
      return std::nullopt;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Runs of blanks and tabs separate words, so no word is ever empty. The results are views into the
// argument.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos) return out;
    s.remove_prefix(start);
    const std::size_t end = s.find_first_of(" \t");
    out.push_back(s.substr(0, end));
    if (end == std::string_view::npos) return out;
    s.remove_prefix(end);
  }
}

// A colour by name or number, -1 when it is neither.
int colourValue(std::string_view word) {
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    if (word == kColourNames[i]) return static_cast<int>(i);
  }
  // The limit of two digits keeps std::stoi from throwing on overflow, and the digit test refuses
  // signs. "07" gives 7, "16" passes here but fails the range check below.
  if (word.empty() || word.size() > 2 || word.find_first_not_of("0123456789") != word.npos) {
    return -1;
  }
  const int n = std::stoi(std::string(word));
  return n <= 15 ? n : -1;
}

// A blank is excluded because in a colour row it stands for the default key.
bool isLegendKey(std::string_view word) {
  return word.size() == 1 && word[0] > ' ' && word[0] < 0x7F;
}

// Rows are kept undecoded with their line numbers, so later errors can still point at the source
// line.
struct Block {
  int openLine = 0;  // 0 while the block has not been seen
  std::vector<Line> rows;
};

class Parser {
 public:
  ScreenSource run(std::string_view text) {
    lines_ = splitLines(text);
    // step() returns the last line it consumed and the loop's increment moves past it, which is
    // how a whole block is skipped at once.
    for (std::size_t i = 0; i < lines_.size() && error_.empty(); ++i) i = step(i);
    if (error_.empty()) finish();
    ScreenSource result;
    if (error_.empty()) {
      result.cells = std::move(cells_);
    } else {
      result.error = error_;
    }
    return result;
  }

 private:
  // Handles the line at i (and a whole block when it opens one); gives the last line used.
  std::size_t step(std::size_t i) {
    const Line& line = lines_[i];
    const std::vector<std::string_view> w = words(line.text);
    if (w.empty() || w[0].starts_with('#')) return i;
    if (w[0] == "screen" && w.size() == 1) return block(i, screen_, "screen");
    if (w[0] == "colours" && w.size() == 1) return block(i, colours_, "colours");
    if (w[0] == "colour") {
      colourLine(line, w);
    } else if (w[0] == "default") {
      // Whether the key has a colour is left to finish(), since its colour line may come later.
      if (w.size() != 2 || !isLegendKey(w[1])) {
        error_ = at(line.number) + "default needs one legend key";
      } else if (defaultLine_ != 0) {
        error_ = at(line.number) + "a second default line";
      } else {
        defaultKey_ = w[1][0];
        defaultLine_ = line.number;
      }
    } else {
      error_ = at(line.number) + "unknown line \"" + std::string(line.text) + "\"";
    }
    return i;
  }

  // Collects raw lines until one is exactly "end" and returns that line's index. Blank lines and
  // lines starting with '#' are rows here, and "end" followed by a blank is a row too.
  std::size_t block(std::size_t open, Block& into, const char* name) {
    const int openNumber = lines_[open].number;
    if (into.openLine != 0) {
      error_ = at(openNumber) + "a second " + name + " block";
      return open;
    }
    into.openLine = openNumber;
    for (std::size_t i = open + 1; i < lines_.size(); ++i) {
      if (lines_[i].text == "end") {
        // screenRow() and colourRow() index the rows without a check and rely on this exact count.
        if (into.rows.size() != kSourceRows) {
          error_ = at(lines_[i].number) + "the " + name + " block has " +
                   std::to_string(into.rows.size()) + " rows, it needs " +
                   std::to_string(kSourceRows);
        }
        return i;
      }
      into.rows.push_back(lines_[i]);
    }
    error_ = at(openNumber) + "the " + name + " block begun here has no \"end\" line";
    return lines_.size();
  }

  void colourLine(const Line& line, const std::vector<std::string_view>& w) {
    if (w.size() != 4) {
      error_ = at(line.number) + "colour needs a key, a foreground and a background";
      return;
    }
    if (!isLegendKey(w[1])) {
      error_ = at(line.number) + "the key \"" + std::string(w[1]) +
               "\" must be one printable character other than a blank";
      return;
    }
    if (legend_.contains(w[1][0])) {
      error_ = at(line.number) + "the key \"" + std::string(w[1]) + "\" is given twice";
      return;
    }
    const int fg = colourValue(w[2]);
    const int bg = colourValue(w[3]);
    if (fg < 0 || bg < 0) {
      error_ = at(line.number) + "unknown colour \"" + std::string(fg < 0 ? w[2] : w[3]) +
               "\": give 0 to 15 or a colour name";
    } else if (bg > 7) {
      error_ = at(line.number) + "background \"" + std::string(w[3]) +
               "\" would blink (blinking is on): use 0 to 7";
    } else {
      // Background in the high four bits, foreground in the low four: yellow (14) on blue (1)
      // gives 0x1E.
      legend_[w[1][0]] = static_cast<std::uint8_t>(bg << 4 | fg);
    }
  }

  void finish() {
    const int last = lines_.empty() ? 1 : lines_.back().number;
    if (screen_.openLine == 0 || colours_.openLine == 0) {
      error_ = at(last) + "the file ends without a " +
               (screen_.openLine == 0 ? "screen" : "colours") + " block";
      return;
    }
    if (defaultLine_ != 0 && !legend_.contains(defaultKey_)) {
      error_ = at(defaultLine_) + "the default key \"" + std::string(1, defaultKey_) +
               "\" has no colour line";
      return;
    }
    // 40 * 25 * 2 = 2000 bytes. screenRow() fills the even offsets and colourRow() the odd ones.
    cells_.assign(kSourceRows * kSourceColumns * 2, 0);
    for (int r = 0; r < kSourceRows && error_.empty(); ++r) screenRow(r);
    for (int r = 0; r < kSourceRows && error_.empty(); ++r) colourRow(r);
  }

  void screenRow(int r) {
    const Line& line = screen_.rows[static_cast<std::size_t>(r)];
    const std::optional<std::u32string> chars = decodeUtf8(line, error_);
    if (!chars) return;
    // The limit applies to decoded characters; a row of 40 box-drawing characters is valid though
    // it takes 120 bytes.
    if (chars->size() > kSourceColumns) {
      error_ = at(line.number) + "the row has " + std::to_string(chars->size()) +
               " characters, at most " + std::to_string(kSourceColumns) + " fit";
      return;
    }
    for (int c = 0; c < kSourceColumns; ++c) {
      int code = ' ';
      if (c < static_cast<int>(chars->size())) {
        code = console::cp437FromUnicode((*chars)[static_cast<std::size_t>(c)]);
        if (code < 0) {
          char name[16];
          std::snprintf(name, sizeof name, "U+%04X",
                        static_cast<unsigned>((*chars)[static_cast<std::size_t>(c)]));
          error_ = at(line.number, c + 1) + name + " has no code page 437 form";
          return;
        }
      }
      // Row 2, column 5 lands at (2 * 40 + 5) * 2 = 170, and its attribute at 171.
      cells_[static_cast<std::size_t>((r * kSourceColumns + c) * 2)] =
          static_cast<std::uint8_t>(code);
    }
  }

  void colourRow(int r) {
    const Line& line = colours_.rows[static_cast<std::size_t>(r)];
    // Once the row is known to be ASCII, one byte is one key, so the byte length and offsets below
    // serve as key count and columns.
    const auto wide = std::find_if(line.text.begin(), line.text.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    if (wide != line.text.end()) {
      error_ = at(line.number, static_cast<int>(wide - line.text.begin()) + 1) +
               "legend keys are ASCII characters";
      return;
    }
    if (line.text.size() > kSourceColumns) {
      error_ = at(line.number) + "the row has " + std::to_string(line.text.size()) +
               " keys, at most " + std::to_string(kSourceColumns) + " fit";
      return;
    }
    for (int c = 0; c < kSourceColumns; ++c) {
      char key =
          c < static_cast<int>(line.text.size()) ? line.text[static_cast<std::size_t>(c)] : ' ';
      if (key == ' ' && defaultLine_ == 0) {
        error_ = at(line.number, c + 1) + "a blank or missing key needs a \"default\" line";
        return;
      }
      // finish() has already made sure that the default key is in the legend. A tab is not a blank
      // here and is looked up as a key.
      if (key == ' ') key = defaultKey_;
      const auto found = legend_.find(key);
      if (found == legend_.end()) {
        error_ = at(line.number, c + 1) + "unknown legend key \"" + std::string(1, key) + "\"";
        return;
      }
      cells_[static_cast<std::size_t>((r * kSourceColumns + c) * 2 + 1)] = found->second;
    }
  }

  std::vector<Line> lines_;
  Block screen_;
  Block colours_;
  std::map<char, std::uint8_t> legend_;
  char defaultKey_ = ' ';
  int defaultLine_ = 0;
  std::vector<std::uint8_t> cells_;
  // Empty while all is well; the loops in run() and finish() test it to stop at the first error.
  std::string error_;
};

}  // namespace

// The result owns its data, so the text need only live through the call.
ScreenSource parseScreenSource(std::string_view text) {
  return Parser().run(text);
}

}  // namespace zod::files
