// The cursor's mark: the last scan line of the cell where the next character goes, in that cell's
// foreground colour, blinking at the adapter's cursor rate; on the graphics screen a steady block.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/console/console.h"
#include "common/console/cursor_mark.h"
#include "common/console/render.h"

namespace zod::console {
namespace {

struct MarkCase {
  const char* name;
  int columns;  // 0: the graphics screen
  int row, column;
  int markedColumn;  // the cell that shows it
  friend void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }
};

class CursorMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CursorMark, MarksOnlyItsCell) {
  const MarkCase& c = GetParam();
  ScreenState screen;
  TextCursor cursor;
  if (c.columns == 0) {
    setGraphicsMode(screen, cursor);
  } else {
    setTextMode(screen, cursor, c.columns);
    cursor.foreground = 14;
    cursor.background = 1;
    cursor.row = c.row;
    cursor.column = c.markedColumn;
    printText(screen, cursor, "A");  // the cell's own colours: yellow on blue
  }
  cursor.row = c.row;
  cursor.column = c.column;
  platform::Frame plain;
  renderFrame(screen, plain);
  platform::Frame marked = plain;
  drawCursorMark(screen, cursor, marked);

  const int left = (c.markedColumn - 1) * kCellSize;
  const int top = (c.row - 1) * kCellSize;
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * plain.width + x);
      const bool inCell = x >= left && x < left + kCellSize && y >= top && y < top + kCellSize;
      std::uint32_t expected = plain.pixels[at];
      if (inCell && c.columns == 0) {
        expected = cgaColour(graphicsColourIndex(screen, 3));  // black inverted
      } else if (inCell && y - top >= kCursorFirstLine && y - top <= kCursorLastLine) {
        expected = cgaColour(14);
      }
      ASSERT_EQ(marked.pixels[at], expected) << "pixel " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, CursorMark,
                         ::testing::Values(MarkCase{"Text40", 40, 3, 4, 4},
                                           MarkCase{"Text80", 80, 25, 80, 80},
                                           MarkCase{"PastTheLastColumnSitsOnIt", 40, 7, 41, 40},
                                           MarkCase{"GraphicsBlock", 0, 12, 20, 20}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CursorMark, BlinksEightFieldsOnAndEightOff) {
  EXPECT_TRUE(cursorBlinkOn(0));
  EXPECT_TRUE(cursorBlinkOn(kCursorBlinkHalfMicros - 1));
  EXPECT_FALSE(cursorBlinkOn(kCursorBlinkHalfMicros));
  EXPECT_TRUE(cursorBlinkOn(2 * kCursorBlinkHalfMicros));
  ScreenState text;
  EXPECT_TRUE(cursorBlinks(text));
  TextCursor cursor;
  setGraphicsMode(text, cursor);
  EXPECT_FALSE(cursorBlinks(text));
}

// A window on a virtual clock: the player presses "x" after a second; every frame shown is kept.
class FakeWindow final : public platform::Platform {
 public:
  struct Shown {
    std::int64_t at;
    platform::Frame frame;
    std::optional<platform::PixelRect> changed;  // where it differs from the last, when told
  };
  std::vector<Shown> shown;

  void present(const platform::Frame& frame) override { shown.push_back({now_, frame, {}}); }
  void presentChange(const platform::Frame& frame, const platform::PixelRect& changed) override {
    shown.push_back({now_, frame, changed});
  }
  bool pollInput(std::vector<platform::KeyPress>& out) override {
    if (now_ >= kPressAt && !pressed_) {
      out.push_back({platform::KeyCode::Character, "x"});
      pressed_ = true;
    }
    return true;
  }
  void scheduleTone(double, std::int64_t, std::int64_t) override {}
  std::int64_t nowMicros() override { return now_; }
  void waitUntil(std::int64_t wake_us) override { now_ = std::max(now_, wake_us); }
  bool isHeadless() const override { return false; }

  static constexpr std::int64_t kPressAt = 1000000;

 private:
  std::int64_t now_ = 0;
  bool pressed_ = false;
};

TEST(CursorMark, BlinksInTheWindowWhileAKeyIsAwaited) {
  FakeWindow window;
  Console con(window, ConsoleOptions{});
  con.textScreen(40);
  con.locate(3, 4);
  con.showCursor(true);
  EXPECT_EQ(con.waitKey(), "x");

  platform::Frame plain;
  renderFrame(con.screen(), plain);
  const std::size_t underline =
      static_cast<std::size_t>((2 * kCellSize + kCursorLastLine) * plain.width + 3 * kCellSize);
  EXPECT_GE(window.shown.size(),
            static_cast<std::size_t>(FakeWindow::kPressAt / kCursorBlinkHalfMicros));
  // A frame only when the phase turns: the window is not woken for nothing.
  EXPECT_LE(window.shown.size(),
            static_cast<std::size_t>(FakeWindow::kPressAt / kCursorBlinkHalfMicros + 2));
  for (std::size_t i = 0; i < window.shown.size(); ++i) {
    const FakeWindow::Shown& s = window.shown[i];
    const bool on = s.frame.pixels[underline] == cgaColour(7);
    EXPECT_EQ(on, i % 2 == 0) << "frame " << i << " at " << s.at;
    EXPECT_EQ(on, cursorBlinkOn(s.at)) << "frame " << i << " at " << s.at;
    EXPECT_NE(s.frame.pixels[underline - static_cast<std::size_t>(plain.width)], cgaColour(7))
        << "one scan line only";
  }
}

// A blink tells the window the one cell it changed, and the frame is still the whole screen with
// the cursor drawn or not, the text around it untouched.
TEST(CursorMark, ABlinkChangesTheCursorsCellAlone) {
  FakeWindow window;
  Console con(window, ConsoleOptions{});
  con.textScreen(80);
  con.locate(3, 1);
  con.print("Your orders, captain");
  con.locate(3, 4);
  con.showCursor(true);
  EXPECT_EQ(con.waitKey(), "x");

  platform::Frame plain;
  renderFrame(con.screen(), plain);
  platform::Frame marked = plain;
  drawCursorMark(con.screen(), con.cursor(), marked);
  const platform::PixelRect cell{3 * kCellSize, 2 * kCellSize, kCellSize, kCellSize};
  ASSERT_GE(window.shown.size(), 3u);
  EXPECT_FALSE(window.shown[0].changed) << "the first frame is shown whole";
  for (std::size_t i = 0; i < window.shown.size(); ++i) {
    const FakeWindow::Shown& s = window.shown[i];
    EXPECT_EQ(s.frame.pixels, cursorBlinkOn(s.at) ? marked.pixels : plain.pixels) << "frame " << i;
    if (i == 0) continue;
    ASSERT_TRUE(s.changed) << "frame " << i << " sent whole";
    EXPECT_EQ(*s.changed, cell) << "frame " << i;
  }
}

}  // namespace
}  // namespace zod::console
