#pragma once
// Sequential reading of the game's text files (scenarios, campaign, results) item by item, the way
// the original's BASIC read them, made strict where the original silently read garbage:
// - Blanks (spaces, tabs) before an item are skipped. A line end is CR LF or LF (a lone CR too).
// - A number ends at a comma, a blank or a line end: "1, 2 ,3" and "1 2 3" each give 1, 2, 3.
// - A text that starts with a double quote ends at the closing quote and keeps its commas; only
//   blanks may follow it before the separator. It may not run past the end of its line.
// - Any other text ends at a comma or a line end; blanks around it are dropped.
// - After an item, blanks and one separator (a comma or a line end) are consumed, so an empty
//   line or ",," holds an empty item.
// - A Ctrl-Z (the old end-of-file mark) ends the input.
// Refused with an error naming the source, line and item: reading past the end; a numeric item
// that is empty or not a number (the original read "12abc" as 12 and "abc" as 0); an integer
// outside -32768..32767 or a caller's range (refused, not clamped: the original stopped with an
// overflow error); a real beyond single precision; an item longer than 255 characters; an
// unterminated quoted text. After the first error every read fails with the same error.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace zod::files {

inline constexpr std::size_t kMaxItemLength = 255;

class ItemReader {
 public:
  // sourceName is used in messages, normally the file name.
  ItemReader(std::string text, std::string sourceName);

  // Each read returns false on an error and leaves out unchanged; what names the item in messages.
  bool readText(std::string& out, std::string_view what = {});
  // A real item is rounded to the nearest integer, halves away from zero.
  bool readInt(std::int16_t& out, std::string_view what = {},
               int lo = std::numeric_limits<std::int16_t>::min(),
               int hi = std::numeric_limits<std::int16_t>::max());

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Nothing but blanks and line ends is left.
  bool atEnd() const;
  // Line (from 1) where the next item starts looking.
  int line() const { return line_; }

 private:
  enum class Kind { Number, Text };
  // The next item's raw characters; false at the end of the input or on a malformed item.
  bool nextItem(Kind kind, std::string_view what, std::string& word);
  void skipBlanks();
  bool atLineEnd() const;
  void consumeLineEnd();
  bool fail(std::string_view what, const std::string& problem);
  bool parseNumber(const std::string& word, std::string_view what, double& value);

  std::string text_;
  std::string source_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // text_ up to a Ctrl-Z
  int line_ = 1;
  int itemLine_ = 1;
  int items_ = 0;
  std::string error_;
};

}  // namespace zod::files
