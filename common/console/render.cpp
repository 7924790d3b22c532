// Placeholder: rendering is being built.
#include "common/console/render.h"

#include "common/console/font.h"

namespace zod::console {

void renderFrame(const ScreenState& screen, platform::Frame& frame) {
  frame.width = screen.mode == ScreenMode::Text && screen.columns == 80 ? 640 : 320;
  frame.height = 200;
  frame.pixels.assign(static_cast<std::size_t>(frame.width * frame.height), 0);
}

std::string textDump(const ScreenState& screen) {
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < screen.columns; ++col) {
      std::uint8_t c = screen.mode == ScreenMode::Text
                           ? screen.textMemory[static_cast<std::size_t>((row * screen.columns + col) * 2)]
                           : screen.graphicsChars[static_cast<std::size_t>(row * 40 + col)];
      out += (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
    }
    out += '\n';
  }
  return out;
}

}  // namespace zod::console
