#pragma once
// Reading a screen back as text: the rows of a text dump (as the console writes it, UTF-8), the
// character bytes of a row of cells, and text with its blanks squeezed.

#include <string>

#include "common/console/screen.h"

namespace zod::fixtures {

// Row `row` (from 1) of a text dump, without its line end; empty past the last row.
std::string dumpRow(const std::string& dump, int row);
// The same row of the screen's own text dump, trailing blanks kept.
std::string screenRow(const console::ScreenState& screen, int row);
// The character bytes of a row of cells (1..25): the text screen's, or those drawn on the
// graphics screen; an empty cell reads as a blank.
std::string cellRow(const console::ScreenState& screen, int row);
// The character and the attribute byte of a text cell (row, column from 1).
int charAt(const console::ScreenState& screen, int row, int column);
int attributeAt(const console::ScreenState& screen, int row, int column);
std::string trimmedRight(std::string text);
// Text with every run of blanks and line ends made one blank: a message wrapped over two rows
// reads as one line.
std::string squeezed(const std::string& text);

}  // namespace zod::fixtures
