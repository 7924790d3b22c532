// Placeholder: the drawing operations are being built.
#include "common/console/graphics.h"

namespace zod::console {

void setPixel(ScreenState& screen, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return;
  screen.pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)] = static_cast<std::uint8_t>(colour & 3);
}
int readPixel(const ScreenState& screen, int x, int y) {
  if (x < 0 || y < 0 || x >= kGraphicsWidth || y >= kGraphicsHeight) return -1;
  return screen.pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)];
}
void drawLine(ScreenState&, Pen&, int, int, int, int, int) {}
void drawBox(ScreenState&, Pen&, int, int, int, int, int) {}
void drawEllipse(ScreenState&, Pen&, int, int, int, int, double) {}
int drawTurtle(ScreenState&, Pen&, std::string_view) { return 0; }
int floodFill(ScreenState&, Pen&, int, int, int, int) { return 0; }
int captureImage(const ScreenState&, int, int, int, int, CapturedImage& out) {
  out.clear();
  return 0;
}
int placeImage(ScreenState&, const CapturedImage&, int, int) { return 0; }

}  // namespace zod::console
