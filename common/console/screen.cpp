#include "common/console/screen.h"

namespace zod::console {

std::uint32_t cgaColour(int index) {
  static constexpr std::uint32_t kColours[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kColours[index & 15];
}

int graphicsColourIndex(const ScreenState& screen, int pixelValue) {
  if (pixelValue == 0) return screen.graphicsBackground & 15;
  // Palette 0: green, red, brown; palette 1: cyan, magenta, light grey. 16 + c selects the bright
  // set.
  static constexpr int kPalettes[2][3] = {{2, 4, 6}, {3, 5, 7}};
  const int base = kPalettes[screen.graphicsPalette & 1][(pixelValue - 1) % 3];
  return (screen.graphicsBackground & 16) != 0 ? base + 8 : base;
}

}  // namespace zod::console
