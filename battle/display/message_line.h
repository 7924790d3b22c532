#pragma once
// The battle's message rows: every message starts at column 1 and is padded with blanks to
// column 39, which erases what the row held before. Numbers appear in the console's number
// format (sign or blank, digits, blank), text as it stands, nothing added between items.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/console/console.h"

namespace zod::battle {

inline constexpr int kRamRow = 23;      // ram and oar-rake messages, the surrender question
inline constexpr int kMessageRow = 24;  // ship-number questions and other event messages
inline constexpr int kStatusRow = 25;   // phase name and score line
inline constexpr int kMessageEnd = 39;

class MessageItem {
 public:
  MessageItem(const char* text) : text_(text) {}
  MessageItem(std::string_view text) : text_(text) {}
  MessageItem(const std::string& text) : text_(text) {}
  MessageItem(int number) : isNumber_(true), number_(number) {}
  MessageItem(std::int16_t number) : isNumber_(true), number_(number) {}

  void printOn(console::Console& con) const;

 private:
  std::string_view text_;
  bool isNumber_ = false;
  int number_ = 0;
};

// Prints the items at column 1 of the row and pads the row to column padTo.
void printMessage(console::Console& con, int row, std::initializer_list<MessageItem> items,
                  int padTo = kMessageEnd);

// Blanks a message row.
void clearMessageRow(console::Console& con, int row);

}  // namespace zod::battle
