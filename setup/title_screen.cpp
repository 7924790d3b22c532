#include "setup/title_screen.h"

#include <string>

#include "common/console/keys.h"

namespace zod::setup {
namespace {

using console::CapturedImage;
using console::Console;

// F1's handler leaves the title from wherever the drawing or animation is.
struct LeaveTitle {};

// A number as it reads inside a built string: sign or blank, then the digits.
std::string numberText(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n);
}

void drawOarRow(Console& con, int offset) {
  for (int i = 10; i <= 150; i += 10) {
    const int t = 220 - i;
    con.draw("c1bm" + numberText(t) + "," + numberText(138) + " m" + numberText(t + offset) + "," +
             numberText(170));
  }
}

struct TitleImages {
  CapturedImage oarsBack;
  CapturedImage oarsForward;
};

void drawTitlePicture(Console& con, TitleImages& images) {
  drawOarRow(con, -40);
  con.capture(30, 170, 210, 138, images.oarsBack);
  con.clear();
  drawOarRow(con, 40);
  con.capture(70, 170, 250, 138, images.oarsForward);
  con.clear();

  // The hull, then the deck rail in the same colour.
  con.draw(
      "c2bm 70,150 m55,140 m40,120 m40,110 m55,95 m60,105 m55,112 m55,120 m65,130 m250,130 "
      "m255,135 m258,130 m255,120 m258,113 m260,115 m260,125 m265,140 m305,147 m305,150 m70,150");
  con.draw("bm 70,140 m70,137 m220,137 m220,140 m70,140");

  // The eye on the bow, then the hull painted in.
  con.ellipse(255, 143, 8, 1, 0.2777778);
  con.fill(255, 143, 2, 1);
  con.fill(50, 140, 2, 2);

  con.locate(5, 6);
  con.print("          Z O D !             ");
  static constexpr const char* kCredits[] = {
      "   Galleys of Athens and Sparta",
      "",
      "  Ram, rake, grapple and board",
      "",
  };
  for (int row = 6; row <= 9; ++row) {
    con.locate(row, 6);
    con.print(kCredits[row - 6]);
  }
  con.locate(24, 2);
  con.print("    Rebuilt for Linux, 2026");
  con.locate(25, 2);
  con.print("  Any key to begin, F1 at once");
}

void animate(Console& con, const TitleImages& images) {
  for (;;) {
    con.tone(80, 3);
    con.tone(70, 1);
    con.place(images.oarsBack, 30, 138);
    con.delay(kDelayUnit);
    con.place(images.oarsBack, 30, 138);
    con.place(images.oarsForward, 70, 138);
    con.delay(3 * kDelayUnit);
    con.place(images.oarsForward, 70, 138);
    // The keyboard is looked at once a stroke only.
    if (!con.pollKey().empty()) {
      con.place(images.oarsBack, 30, 138);
      return;
    }
  }
}

}  // namespace

void runTitle(Console& con) {
  con.setKeyHandler(console::kEventF1, [] { throw LeaveTitle{}; });
  con.setKeyEvent(console::kEventF1, console::KeyEventState::Enabled);
  try {
    TitleImages images;
    drawTitlePicture(con, images);
    animate(con, images);
  } catch (const LeaveTitle&) {
    // F1: straight on to the menus, whatever was being drawn.
  }
  con.setKeyEvent(console::kEventF1, console::KeyEventState::Disabled);
  con.setKeyHandler(console::kEventF1, nullptr);
}

}  // namespace zod::setup
