/*
 * Turns ASCII art into pixel rows, one for each line; characters are not checked, so only dots and
 * digits belong in it.
 */
#include "tests/battle/display/art_support.h"

namespace zod::battle {

PixelRows fromArt(const std::vector<std::string>& art) {
  PixelRows rows;
  for (const std::string& line : art) {
    std::vector<std::uint8_t> row;
    for (const char c : line) row.push_back(c == '.' ? 0 : static_cast<std::uint8_t>(c - '0'));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zod::battle
