#pragma once
// The readable source of a shipped screen image (data/screens/NAME.txt): a 40 x 25 text screen
// written as UTF-8 text, with a colour layer of legend keys beside it. The format, in short:
//
//   # comment                     (blank lines and comments only outside the blocks)
//   colour K FOREGROUND BACKGROUND   legend key K: foreground 0..15, background 0..7, by number
//                                    or name (black, blue, ..., lightgrey, darkgrey, ..., white)
//   default K                     the key of cells a colour row leaves out or shows as a blank
//   screen                        then 25 rows of at most 40 characters, then a line "end";
//                                 short rows are filled with blanks
//   colours                       then 25 rows of at most 40 legend keys, then a line "end"
//
// Every character must have a code page 437 form (box drawing, shades, arrows, the accented
// letters...). Backgrounds 8..15 are refused: the game shows its screen images with blinking on,
// where they would blink. data/screens/README.md gives the whole format with an example.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zod::files {

inline constexpr int kSourceColumns = 40;
inline constexpr int kSourceRows = 25;

struct ScreenSource {
  std::vector<std::uint8_t> cells;  // character, attribute pairs row by row; empty on error
  std::string error;                // "line N[, column M]: what is wrong"; empty when parsed
};

ScreenSource parseScreenSource(std::string_view text);

}  // namespace zod::files
