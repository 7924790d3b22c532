/*
 * Wraps a message into rows and prints them so that the last one lands on the bottom text row.
 */
#include "common/app/file_message.h"

#include <string>
#include <vector>

namespace zod::app {
namespace {

constexpr int kMostRows = 4;

std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (cut > width) {
      // The search includes the cell just past the row: at width 5, "hello world" breaks at blank
      // 5 and fills the row.
      const std::size_t blank = text.rfind(' ', width);
      // A word longer than the row is cut at the width.
      cut = blank == std::string_view::npos || blank == 0 ? width : blank;
    }
    rows.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return rows;
}

}  // namespace

void showFileMessage(console::Console& con, std::string_view message) {
  const int width = con.screen().columns - 1;
  std::vector<std::string> rows = wrap(message, static_cast<std::size_t>(width));
  if (rows.size() > kMostRows) rows.resize(kMostRows);
  con.keyLabelsOff();  // row 25 belongs to the function-key legend while it is on
  // Two rows ending on row 25 start at 24.
  int row = console::kTextRows - static_cast<int>(rows.size()) + 1;
  for (const std::string& text : rows) {
    con.locate(row++, 1);
    con.print(text);
    con.padToColumn(width);
  }
}

}  // namespace zod::app
