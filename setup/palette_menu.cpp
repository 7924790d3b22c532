/*
 * Draws the eight colour pairs as sample strips in text mode, turns the key pressed into the two
 * colour values of the record, and switches to the graphics screen with them. The strips come from
 * a table of their own, while the stored values come from paletteForChoice, so a change to one
 * choice has to be made in both.
 */
#include "setup/palette_menu.h"

#include "common/console/keys.h"

namespace zod::setup {
namespace {

struct Label {
  const char* text;
  int foreground;
};

struct MenuLine {
  int stripRow;
  int sampleBackground;  // text colours 8..15 need the bright backgrounds (blinking off)
  Label labels[3];
};

constexpr MenuLine kLines[8] = {
    {5, 8, {{"   1    brown   ", 14}, {"green    ", 10}, {"red", 12}}},
    {7, 9, {{"   2    brown   ", 14}, {"green    ", 10}, {"red", 12}}},
    {9, 13, {{"   3    brown   ", 14}, {"green    ", 10}, {"red", 12}}},
    {11, 12, {{"   4    brown   ", 14}, {"green    ", 10}, {"red", 12}}},
    {13, 8, {{"   5    white   ", 15}, {"cyan     ", 11}, {"magenta", 13}}},
    {15, 9, {{"   6    white   ", 15}, {"cyan     ", 11}, {"magenta", 13}}},
    {17, 10, {{"   7    white   ", 15}, {"cyan     ", 11}, {"magenta", 13}}},
    {19, 12, {{"   8    white   ", 15}, {"cyan     ", 11}, {"magenta", 13}}},
};

// The last column of the strips; each row is padded up to it so that the background forms an even
// block.
constexpr int kMenuRight = 37;

}  // namespace

PaletteChoice paletteForChoice(int choice) {
  if (choice < 1 || choice > 8) choice = 1;
  PaletteChoice result;
  result.paletteNumber = choice > 4 ? 1 : 0;
  // Choices 5 to 8 repeat the backgrounds of 1 to 4, except the third: choice 3 gives 21 with
  // palette 0, choice 7 gives 18 with palette 1.
  const int m = choice > 4 ? choice - 4 : choice;
  switch (m) {
    case 1:
      result.backgroundColour = 16;
      break;
    case 2:
      result.backgroundColour = 17;
      break;
    case 3:
      result.backgroundColour = result.paletteNumber == 0 ? 21 : 18;
      break;
    default:
      result.backgroundColour = 20;
      break;
  }
  return result;
}

PaletteChoice choosePalette(console::Console& con) {
  con.textScreen(40);
  con.writeModeRegister(8);  // 40 columns, colour, no blink: bright sample strips
  con.textColour(0, 7, 7);
  con.clear();
  con.locate(1, 9);
  con.print("   Z O D !          ");
  con.locate(3, 4);
  con.print(" Palette      Athens    Sparta    ");

  for (const MenuLine& line : kLines) {
    con.textColour(0, line.sampleBackground);
    // Each strip is two rows high: a blank one, then the one with the labels.
    con.locate(line.stripRow, 4);
    con.padToColumn(kMenuRight);
    con.locate(line.stripRow + 1, 4);
    for (const Label& label : line.labels) {
      con.textColour(label.foreground, line.sampleBackground);
      con.print(label.text);
    }
    con.padToColumn(kMenuRight);
  }

  con.textColour(0, 7);
  con.locate(24, 4);
  con.print("Which palette? ");
  const PaletteChoice choice = paletteForChoice(console::digitValue(con.waitKey()));

  con.graphicsScreen();
  con.graphicsColour(choice.backgroundColour, choice.paletteNumber);
  con.clear();
  return choice;
}

}  // namespace zod::setup
