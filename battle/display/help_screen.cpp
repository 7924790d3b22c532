/*
 * Draws the help page from two constant tables, one for the function keys and one for the cursor
 * keys, then holds it until a key is pressed. It switches to a 40-column text screen, so the
 * tactical map has to be redrawn before control returns.
 */
#include "battle/display/help_screen.h"

#include <array>
#include <cstdint>

#include "battle/display/tactical_map.h"

namespace zod::battle {
namespace {

constexpr int kKeyColour = 14;     // yellow
constexpr int kMeaningColour = 3;  // cyan

struct HelpLine {
  int row;
  int column;
  const char* key;
  const char* meaning;
};

// Key text and column go together: "f1: " from column 5 and "f10: " from column 4 both end at
// column 8, so the meanings line up at column 9.
constexpr std::array<HelpLine, 7> kFunctionKeys{{
    {3, 5, "f1: ", " Help "},
    {5, 5, "f2: ", " Show ship numbers "},
    {7, 5, "f3: ", " Tactical map"},
    {9, 5, "f4: ", " Strategic map"},
    {11, 5, "f7: ", " Surrender"},
    {13, 5, "f9: ", " Fleet status report"},
    {15, 4, "f10: ", " Abort (Press twice)"},
}};

struct ArrowLine {
  int row;
  std::uint8_t arrow;
  const char* meaning;
};

// The arrow values are character codes of the PC character set, where 27, 26, 24 and 25 draw left,
// right, up and down arrows.
constexpr std::array<ArrowLine, 4> kCursorKeys{{
    {18, 27, " turn left"},
    {20, 26, " turn right"},
    {22, 24, " increase speed"},
    {24, 25, " decrease speed"},
}};
constexpr int kArrowColumn = 8;

void printMeaning(console::Console& con, const char* meaning) {
  con.textColour(kMeaningColour, 0);
  con.print(meaning);
}

}  // namespace

void showHelp(Battle& battle) {
  console::Console& con = battle.con;
  con.clear();
  con.textScreen(40, true);
  con.textColour(0, 7);
  con.locate(1, 5);
  con.print("Function key commands");
  for (const HelpLine& line : kFunctionKeys) {
    con.locate(line.row, line.column);
    con.textColour(kKeyColour, 0);
    con.print(line.key);
    printMeaning(con, line.meaning);
    con.newLine();
  }
  con.print(" ");
  con.newLine();
  // The loop must bind a reference, because the last line is recognised by its address.
  for (const ArrowLine& line : kCursorKeys) {
    con.locate(line.row, kArrowColumn);
    con.textColour(kKeyColour, 0);
    con.printChar(line.arrow);
    printMeaning(con, line.meaning);
    // The last line ends without a line end, so that the screen does not scroll.
    if (&line != &kCursorKeys.back()) con.newLine();
  }
  // Keys typed before the screen stood are not the answer.
  while (!con.pollKey().empty()) {
  }
  con.waitKey();
  redrawTacticalMap(battle);
}

}  // namespace zod::battle
