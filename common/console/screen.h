#pragma once
// The PC's video memory as data: the text screen as character and attribute bytes, the graphics
// screen as colour indices, plus the few adapter settings that change how both are shown.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zod::console {

inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr int kTextRows = 25;
inline constexpr int kMaxTextColumns = 80;
inline constexpr int kCellSize = 8;  // one text cell is 8 by 8 pixels in every mode
inline constexpr int kPixelsPerByte = 4;
inline constexpr int kGraphicsRowBytes = kGraphicsWidth / kPixelsPerByte;

enum class ScreenMode : std::uint8_t { Text, Graphics };

struct ScreenState {
  ScreenMode mode = ScreenMode::Text;
  int columns = 80;  // 40 or 80 in text mode; always 40 in graphics mode

  // Text memory from offset 0: a character byte then an attribute byte per cell, row by row,
  // with a row stride of columns * 2 bytes (as the adapter lays it out).
  std::array<std::uint8_t, kMaxTextColumns * kTextRows * 2> textMemory{};

  // Graphics memory as the adapter keeps it, four pixels a byte with the leftmost in the high
  // bits, but its rows in order (the adapter interleaves even and odd rows): a row is
  // kGraphicsRowBytes contiguous bytes, so a run of pixels is a run of bytes.
  std::array<std::uint8_t, kGraphicsRowBytes * kGraphicsHeight> pixels{};
  // The character code last printed into each 40 x 25 cell of the graphics screen (0 = none);
  // kept only so that dumps can show the text of a graphics screen.
  std::array<std::uint8_t, 40 * kTextRows> graphicsChars{};

  int border = 0;              // text border colour 0..15
  int graphicsBackground = 0;  // colour argument as given: 16 + c is colour c, bright set
  int graphicsPalette = 0;     // 0 or 1
  bool blinkEnabled = true;    // mode register bit 5; off lets backgrounds 8..15 show bright
  bool colourEnabled = true;   // colour burst; kept for fidelity, the window shows colour always
};

// Where pixel (x, y) of the graphics screen lives: its byte, and the shift of its two bits there.
inline std::size_t pixelByte(int x, int y) {
  return static_cast<std::size_t>(y * kGraphicsRowBytes + x / kPixelsPerByte);
}
inline int pixelShift(int x) {
  return 6 - 2 * (x % kPixelsPerByte);
}

// The pixel's value 0..3; (x, y) must be on the screen.
inline int pixelAt(const ScreenState& screen, int x, int y) {
  return (screen.pixels[pixelByte(x, y)] >> pixelShift(x)) & 3;
}
inline void putPixel(ScreenState& screen, int x, int y, int value) {
  std::uint8_t& byte = screen.pixels[pixelByte(x, y)];
  const int shift = pixelShift(x);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((value & 3) << shift));
}

// One of the adapter's sixteen colours, as 0xRRGGBB.
std::uint32_t cgaColour(int index);

// The colour (0..15) that a graphics pixel value 0..3 shows under the current background/palette.
int graphicsColourIndex(const ScreenState& screen, int pixelValue);

}  // namespace zod::console
