#pragma once
// The text cursor as the colour adapter shows it. In text mode it is an underline in the cell's
// last scan line, where the next character goes, in that cell's foreground colour, blinking at the
// adapter's cursor rate (one sixteenth of the field rate: 8 fields on, 8 off). On the graphics
// screen, where BASIC draws it itself during a line input, it is a steady block that inverts the
// cell's colours.

#include <cstdint>

#include "common/console/screen.h"
#include "common/console/text.h"
#include "common/platform/platform.h"

namespace zod::console {

inline constexpr int kCursorFirstLine = 7;  // BASIC's own cursor shape on the colour adapter
inline constexpr int kCursorLastLine = 7;
inline constexpr std::int64_t kCursorBlinkHalfMicros = 133500;  // 8 fields of 1/59.92 s

// Whether a blinking cursor is in its visible phase at this time.
bool cursorBlinkOn(std::int64_t nowMicros);
// Whether the cursor blinks on this screen (in graphics mode it stays on).
bool cursorBlinks(const ScreenState& screen);

// The character cell the cursor is drawn in, in a frame rendered from `screen`; empty when the
// frame has no such cell.
platform::PixelRect cursorMarkArea(const ScreenState& screen, const TextCursor& cursor,
                                   const platform::Frame& frame);
// Draws the cursor into a frame rendered from `screen` (renderFrame).
void drawCursorMark(const ScreenState& screen, const TextCursor& cursor, platform::Frame& frame);

}  // namespace zod::console
