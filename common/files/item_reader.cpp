/*
 * Splits a text held in memory into items and turns them into strings or 16-bit integers. Both
 * public reads go through nextItem, which cuts out the raw characters and moves past the
 * separator; readInt then parses and range-checks them. The position, line and item counters are
 * shared by all reads, so items must be asked for in file order and with the right kind. The first
 * failure fills error_, which nextItem tests before anything else, so later reads stop there and
 * the first message stays.
 */
#include "common/files/item_reader.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "common/numeric/rounding.h"

namespace zod::files {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Sign, digits with at most one point (at least one digit), and an optional exponent written
// with E or D (BASIC's double-precision mark).
bool isNumberSyntax(std::string_view s) {
  // Checked by hand because the number must fill the whole word: "-.5" and "1.5D+3" pass, while
  // ".", "1E" and "12abc" do not.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != 'e' && s[i] != 'E' && s[i] != 'd' && s[i] != 'D') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t expDigits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++expDigits;
  return expDigits > 0 && i == s.size();
}

}  // namespace

ItemReader::ItemReader(std::string text, std::string sourceName)
    : text_(std::move(text)), source_(std::move(sourceName)) {
  // The scanning loops are bounded by end_, not by the size of text_, so nothing from the Ctrl-Z
  // on is looked at.
  end_ = text_.find('\x1a');
  if (end_ == std::string::npos) end_ = text_.size();
}

bool ItemReader::atEnd() const {
  for (std::size_t i = pos_; i < end_; ++i) {
    if (!isBlank(text_[i]) && !isLineEnd(text_[i])) return false;
  }
  return true;
}

void ItemReader::skipBlanks() {
  while (pos_ < end_ && isBlank(text_[pos_])) ++pos_;
}

bool ItemReader::atLineEnd() const {
  return pos_ < end_ && isLineEnd(text_[pos_]);
}

// The caller must have seen a line end at pos_, as there is no bounds check here. CR LF is taken
// as one line end, so it raises line_ once.
void ItemReader::consumeLineEnd() {
  if (text_[pos_] == '\r' && pos_ + 1 < end_ && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

// Uses itemLine_ because line_ may already have moved on: by the time readInt refuses a value,
// nextItem has consumed the line end after it.
bool ItemReader::fail(std::string_view what, const std::string& problem) {
  error_ = source_ + ": line " + std::to_string(itemLine_) + ", item " + std::to_string(items_);
  if (!what.empty()) error_ += " (" + std::string(what) + ")";
  error_ += ": " + problem;
  return false;
}

bool ItemReader::nextItem(Kind kind, std::string_view what, std::string& word) {
  if (!ok()) return false;
  ++items_;
  skipBlanks();
  itemLine_ = line_;
  // Only the true end of the input is an error here. After "1," a second read fails, whereas "1,"
  // followed by a line end gives an empty second item.
  if (pos_ >= end_) return fail(what, "the file ends before this item");
  word.clear();
  if (kind == Kind::Text && text_[pos_] == '"') {
    const std::size_t start = ++pos_;
    while (pos_ < end_ && text_[pos_] != '"' && !isLineEnd(text_[pos_])) ++pos_;
    // The scan also stops at a line end, so a quote left open cannot swallow the following lines.
    if (pos_ >= end_ || text_[pos_] != '"') return fail(what, "quoted text has no closing quote");
    word.assign(text_, start, pos_ - start);
    ++pos_;
    skipBlanks();
    if (pos_ < end_ && text_[pos_] != ',' && !isLineEnd(text_[pos_])) {
      return fail(what, "unexpected text after the closing quote");
    }
  } else {
    const std::size_t start = pos_;
    // A blank ends a number but not a text: "ab cd,5" gives the text "ab cd", with its inner blank
    // kept.
    while (pos_ < end_ && text_[pos_] != ',' && !isLineEnd(text_[pos_]) &&
           !(kind == Kind::Number && isBlank(text_[pos_]))) {
      ++pos_;
    }
    std::size_t stop = pos_;
    while (stop > start && isBlank(text_[stop - 1])) --stop;
    word.assign(text_, start, stop - start);
    // Needed so that in "2 ,3" the comma is taken as the separator of 2. In "2 3" no separator
    // follows, and the next item simply starts at 3.
    skipBlanks();
  }
  if (word.size() > kMaxItemLength) {
    return fail(what, "item is longer than " + std::to_string(kMaxItemLength) + " characters");
  }
  // One separator belongs to the item.
  if (pos_ < end_ && text_[pos_] == ',') {
    ++pos_;
  } else if (atLineEnd()) {
    consumeLineEnd();
  }
  return true;
}

bool ItemReader::parseNumber(const std::string& word, std::string_view what, double& value) {
  if (word.empty()) return fail(what, "a number is missing");
  if (!isNumberSyntax(word)) return fail(what, "not a number: " + word);
  // std::from_chars accepts neither a leading plus nor D as an exponent mark, so "+1D3" becomes
  // "1e3" first.
  std::string normal = word[0] == '+' ? word.substr(1) : word;
  for (char& c : normal) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  // std::from_chars leaves value unset when out of range, so the zero must be stored here:
  // "1D-400" reads as 0, and "1E400" is refused.
  if (ec == std::errc::result_out_of_range) {
    // Underflow is a harmless zero; overflow is refused below.
    const std::size_t e = normal.find_first_of("eE");
    const bool negativeExponent =
        e != std::string::npos && e + 1 < normal.size() && normal[e + 1] == '-';
    if (!negativeExponent) return fail(what, word + " is too large");
    value = 0;
    return true;
  }
  if (ec != std::errc() || ptr != normal.data() + normal.size()) {
    return fail(what, "not a number: " + word);
  }
  return true;
}

bool ItemReader::readText(std::string& out, std::string_view what) {
  std::string word;
  if (!nextItem(Kind::Text, what, word)) return false;
  out = std::move(word);
  return true;
}

bool ItemReader::readInt(std::int16_t& out, std::string_view what, int lo, int hi) {
  std::string word;
  double value = 0;
  if (!nextItem(Kind::Number, what, word) || !parseNumber(word, what, value)) return false;
  // The range is tested on the rounded double, before any integer conversion, so a huge value such
  // as 1E300 is refused and not converted. With the default range 32767.4 is accepted as 32767,
  // but 32767.5 rounds to 32768 and fails.
  const double rounded = std::round(value);
  if (rounded < lo || rounded > hi) {
    return fail(what, word + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  out = numeric::saturate16(numeric::roundToInt(value));
  return true;
}

}  // namespace zod::files
