// The text cursor in screen dumps: shown, in its visible phase, while the program waits for a key
// with the cursor switched on (on a text screen) or types a line; never while it runs on.
#include <gtest/gtest.h>

#include <functional>

#include "common/console/console.h"
#include "common/console/cursor_mark.h"
#include "common/console/render.h"
#include "common/platform/headless_platform.h"
#include "tests/corpus/png_pixels.h"
#include "tests/support/test_support.h"

namespace zod::corpus {
namespace {

using console::Console;

struct CursorCase {
  const char* name;
  std::function<void(Console&)> prepare;
  std::function<void(Console&)> wait;  // takes the one scripted key, Enter
  bool marked;
  friend void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }
};

class CursorDump : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorDump, ShowsTheCursorOnlyWhileTheProgramWaits) {
  const CursorCase& c = GetParam();
  const std::filesystem::path dir = fixtures::freshTestDir("cursor");
  platform::HeadlessPlatform platform;
  console::ConsoleOptions options = fixtures::scriptedKeys("Enter");
  options.dumpDir = dir.string();
  Console con(platform, options);
  c.prepare(con);
  const console::TextCursor before = con.cursor();
  c.wait(con);
  platform::Frame plain;
  console::renderFrame(con.screen(), plain);
  // Where the cursor stood when the dump was taken (a line input's Enter moves it on after).
  platform::Frame marked = plain;
  console::drawCursorMark(con.screen(), before, marked);

  Pixels dumped;
  std::string error;
  ASSERT_TRUE(decodePng(fixtures::readFile(dir / "0001.png"), dumped, error)) << error;
  EXPECT_EQ(dumped.rgb, c.marked ? marked.pixels : plain.pixels);
  EXPECT_NE(marked.pixels, plain.pixels) << "the mark must be seen where it is drawn";
}

void text40(Console& con) {
  con.textScreen(40);
  con.textColour(14, 1);
  con.locate(5, 10);
  con.print("ab");
}
void graphics(Console& con) {
  con.graphicsScreen();
  con.locate(5, 10);
  con.print("ab");
}
const auto cursorOn = [](std::function<void(Console&)> screen) {
  return [screen](Console& con) {
    con.showCursor(true);
    screen(con);  // a screen switch leaves it on
  };
};
const auto key = [](Console& con) { con.waitKey(); };
const auto line = [](Console& con) { con.lineInput(""); };
const auto delay = [](Console& con) { con.delay(40000); };

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorDump,
    ::testing::Values(CursorCase{"OnAtAKeyWait", cursorOn(text40), key, true},
                      CursorCase{"OffAtAKeyWait", text40, key, false},
                      CursorCase{"OnWhileRunning", cursorOn(text40), delay, false},
                      CursorCase{"OnOnTheGraphicsScreen", cursorOn(graphics), key, false},
                      CursorCase{"OffInALineInput", text40, line, true},
                      CursorCase{"LineInputOnTheGraphicsScreen", graphics, line, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zod::corpus
