#include "battle/display/tactical_map.h"

#include <algorithm>
#include <array>

#include "battle/core/key_groups.h"
#include "battle/core/numeric_functions.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/orders/ship_choice.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

constexpr int kLandColour = 3;
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 200;
constexpr int kViewStep = 20;  // a re-centred view starts on a multiple of this

// Pen-up counter: a line is drawn to every visible point and to the first invisible one after a
// visible one, so the coast runs out to the window's edge and stops there.
void drawCoastline(Battle& battle) {
  console::Console& con = battle.con;
  record::BattleRecord& rec = battle.rec;
  rec.coastX[0] = 0;
  rec.coastY[0] = 0;
  int penX = 0;
  int penY = 0;
  int penUp = 1;
  const int count = std::clamp<int>(rec.coastPointCount, 0, record::kMaxCoastPoints);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int sx = std::max(0, rec.coastX[k] - rec.viewX);
    const int sy = std::max(0, rec.coastY[k] - rec.viewY);
    if (sx < 1 || sx > 319 || sy < 1 || sy > 199) {
      ++penUp;
    } else {
      penUp = 0;
    }
    if (penUp <= 1) con.line(penX, penY, sx, sy, kLandColour);
    penX = sx;
    penY = sy;
  }
}

void fillLand(Battle& battle) {
  const record::BattleRecord& rec = battle.rec;
  const int count = std::clamp<int>(rec.landFillCount, 0, record::kMaxLandFills);
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int sx = rec.landFillX[k] - rec.viewX;
    const int sy = rec.landFillY[k] - rec.viewY;
    if (sx >= 1 && sx <= 319 && sy >= 1 && sy <= 199) {
      battle.con.fill(sx, sy, kLandColour, kLandColour);
    }
  }
}

// The ship-number overlay: each digit image and where it goes on the screen, in the order placed.
struct ShipNumberOverlay {
  struct Digit {
    int digit;
    int x;
    int y;
  };
  std::array<Digit, 3 * record::kMaxFleetSize> digits;  // one an Athenian ship, two a Spartan
  int count = 0;
  void add(const record::BattleRecord& rec, int digit, int mapX, int mapY) {
    digits[static_cast<std::size_t>(count++)] = {digit, mapX - rec.viewX, mapY - rec.viewY};
  }
};

ShipNumberOverlay shipNumberOverlay(const record::BattleRecord& rec) {
  ShipNumberOverlay overlay;
  const int athens = std::clamp<int>(rec.fleetSize[record::kAthens], 0, record::kMaxFleetSize);
  for (int i = 1; i <= athens; ++i) {
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(i)];
    if (s.strength < 1) continue;
    const int x = s.posX + 8;
    const int y = s.posY + 8;
    if (!isOnScreen(rec, x, y)) continue;
    overlay.add(rec, i, x, y);
  }
  const int sparta = std::clamp<int>(rec.fleetSize[record::kSparta], 0, record::kMaxFleetSize);
  for (int i = 1; i <= sparta; ++i) {
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(record::kSlotsPerSide + i)];
    if (s.strength < 1) continue;
    // Two digits stacked: "1" above the digit i.
    const int x = s.posX + 8;
    const int y = s.posY + 8;
    if (!isOnScreen(rec, x, s.posY) || !isOnScreen(rec, x, y)) continue;
    overlay.add(rec, 1, x, s.posY);
    overlay.add(rec, i, x, y);
  }
  return overlay;
}

// Placing the overlay a second time removes it (exclusive-or).
void placeShipNumbers(Battle& battle, const ShipNumberOverlay& overlay) {
  for (int k = 0; k < overlay.count; ++k) {
    const ShipNumberOverlay::Digit& d = overlay.digits[static_cast<std::size_t>(k)];
    battle.con.place(battle.digitImage[static_cast<std::size_t>(d.digit)], d.x, d.y);
  }
}

}  // namespace

// Everything here is local or the screen's, so a redraw run from a key handler leaves the working
// values of the code it interrupted as they were.
void redrawTacticalMap(Battle& battle) {
  console::Console& con = battle.con;
  con.graphicsScreen();
  con.graphicsColour(battle.rec.backgroundColour, battle.rec.paletteNumber);
  con.clear();
  // Events wait while the ships are drawn, so that no handler sees half a map.
  suspendKeyEvents(con);
  drawCoastline(battle);
  fillLand(battle);
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    if (battle.rec.ships[static_cast<std::size_t>(ship)].strength > 0) {
      toggleShipSprite(battle, ship);
    }
  }
  enableKeyEvents(con);
}

void centreMapOnShip(Battle& battle) {
  console::Console& con = battle.con;
  record::BattleRecord& rec = battle.rec;
  // A question that waits for a key runs with events off: a cursor key typed here is the answer.
  disableKeyEvents(con);
  battle.state.refusedShip = 0;
  printMessage(con, kMessageRow, {"Which ship for map center?"});
  con.locate(kMessageRow, 25);
  auto ship = static_cast<std::int16_t>(console::digitValue(con.waitKey()));
  checkShipChoice(battle, ship);
  if (ship == 0 && battle.state.refusedShip == 0) return;
  // A refused ship leaves 0 here, whose slot is empty: only a ship that could take orders is
  // centred on.
  if (!record::isShipNumber(ship) || rec.ships[static_cast<std::size_t>(ship)].strength <= 0) {
    pauseBriefly(battle);
    return;
  }
  const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  battle.state.mapCentreShip = ship;
  int viewX = maxOf(0, s.posX - 160);
  int viewY = maxOf(0, s.posY - 80);
  viewX -= viewX % kViewStep;
  viewY -= viewY % kViewStep;
  // In this order: on a map narrower than the window the origin becomes negative.
  viewX = minOf(viewX, rec.mapWidth - kViewWidth);
  viewY = minOf(viewY, rec.mapHeight - kViewHeight);
  rec.viewX = numeric::saturate16(viewX);
  rec.viewY = numeric::saturate16(viewY);
  redrawTacticalMap(battle);
}

void flashShipNumbers(Battle& battle) {
  suspendKeyEvents(battle.con);
  // Worked out once: while it shows, events wait and nothing moves, so the same placements take
  // it away again.
  const ShipNumberOverlay overlay = shipNumberOverlay(battle.rec);
  placeShipNumbers(battle, overlay);
  pauseBriefly(battle);
  placeShipNumbers(battle, overlay);
  enableKeyEvents(battle.con);
}

void captureDigitImages(Battle& battle) {
  console::Console& con = battle.con;
  for (int digit = 1; digit <= 9; ++digit) {
    // " d " from column 10: the digit's glyph lands in column 11, pixels 80..87 by 72..79.
    con.locate(10, 10);
    con.printInteger(digit);
    con.capture(80, 80, 88, 72, battle.digitImage[static_cast<std::size_t>(digit)]);
  }
  con.clear();
}

}  // namespace zod::battle
