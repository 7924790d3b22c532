// The tactical map: sprites and their fit test, the full redraw with coastline and land, the
// ship-number overlay and the digit images.
#include <gtest/gtest.h>

#include "battle/core/function_keys.h"
#include "battle/core/key_groups.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/strategic_map.h"
#include "battle/display/tactical_map.h"
#include "common/console/graphics.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BlockSpriteBattle;
using testing::countPixels;

int pixelAt(const BlockSpriteBattle& rig, int x, int y) {
  return console::readPixel(rig.con.screen(), x, y);
}

// Puts the ship so that its sprite's top-left corner falls on screen point (sx, sy).
void placeSpriteCorner(record::BattleRecord& rec, int ship, int heading, int sx, int sy) {
  record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  const auto h = static_cast<std::size_t>(heading);
  s.heading = static_cast<std::int16_t>(heading);
  s.posX = static_cast<std::int16_t>(sx - rec.spriteOffsetX[h] + rec.viewX);
  s.posY = static_cast<std::int16_t>(sy - rec.spriteOffsetY[h] + rec.viewY);
}

// With the view at (150, 150) ships 1 to 4 of each fleet are on the screen, ship 5 below it.
record::BattleRecord fiveShipsInView() {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.viewX = 150;
  rec.viewY = 150;
  return rec;
}

TEST(ShipSprite, SecondToggleRestoresTheScreen) {
  record::BattleRecord rec = fiveShipsInView();
  BlockSpriteBattle rig("", std::move(rec));
  redrawTacticalMap(rig.battle);
  const auto before = rig.con.screen().pixels;
  for (const int ship : {1, 3, 11}) {
    toggleShipSprite(rig.battle, ship);
    EXPECT_NE(rig.con.screen().pixels, before) << "ship " << ship << " drawn or erased";
    toggleShipSprite(rig.battle, ship);
    EXPECT_EQ(rig.con.screen().pixels, before) << "ship " << ship;
  }
}

struct FitCase {
  const char* name;
  int ship, heading, sx, sy;
  bool shown;
};

class SpriteFit : public ::testing::TestWithParam<FitCase> {};

// The block sprites cover exactly their size-table rectangle in their fleet's colour.
TEST_P(SpriteFit, ShowsOnlyASpriteThatFitsWholly) {
  const FitCase& c = GetParam();
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.viewX = 100;
  rec.viewY = 60;
  placeSpriteCorner(rec, c.ship, c.heading, c.sx, c.sy);
  BlockSpriteBattle rig("", std::move(rec));
  toggleShipSprite(rig.battle, c.ship);
  const int colour = record::sideOfShip(c.ship);
  const auto h = static_cast<std::size_t>(c.heading);
  if (c.shown) {
    EXPECT_EQ(countPixels(rig.con.screen(), colour), kSpriteWidth[h] * kSpriteHeight[h]);
    EXPECT_EQ(pixelAt(rig, c.sx, c.sy), colour);
    EXPECT_EQ(pixelAt(rig, c.sx + kSpriteWidth[h] - 1, c.sy + kSpriteHeight[h] - 1), colour);
  } else {
    EXPECT_EQ(countPixels(rig.con.screen(), 0), console::kGraphicsWidth * console::kGraphicsHeight);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, SpriteFit,
                         ::testing::Values(FitCase{"XThreeHundredHeadingOne", 1, 1, 300, 50, false},
                                           FitCase{"XThreeHundredHeadingTwo", 1, 2, 300, 50, true},
                                           FitCase{"XLimitHeadingOne", 1, 1, 299, 50, true},
                                           FitCase{"XLimitHeadingTwo", 1, 2, 309, 50, true},
                                           FitCase{"PastXLimitHeadingTwo", 1, 2, 310, 50, false},
                                           FitCase{"BottomLimitHeadingOne", 1, 1, 100, 165, true},
                                           FitCase{"OneLowerHeadingOne", 1, 1, 100, 166, false},
                                           FitCase{"BottomLimitHeadingThree", 1, 3, 100, 155, true},
                                           FitCase{"OneLowerHeadingThree", 1, 3, 100, 156, false},
                                           FitCase{"LeftEdge", 1, 4, 1, 50, true},
                                           FitCase{"PastLeftEdge", 1, 4, 0, 50, false},
                                           FitCase{"TopEdge", 1, 5, 100, 1, true},
                                           FitCase{"PastTopEdge", 1, 6, 100, 0, false},
                                           FitCase{"SpartaInItsColour", 11, 4, 200, 100, true}),
                         testing::CaseName{});

// A coast that leaves the window and comes back: lines to visible points and to the first
// point beyond the edge, none between two points beyond it.
TEST(TacticalMap, CoastlineLiftsThePenOutsideTheWindow) {
  record::BattleRecord rec = fixtures::makeRecord(
      {1, {{500, 500}}}, {4, {{700, 500}}},
      {960, 600, {{150, 100}, {200, 100}, {500, 100}, {500, 200}, {300, 200}}, {}});
  rec.viewX = 100;
  rec.viewY = 50;
  BlockSpriteBattle rig("", std::move(rec));
  redrawTacticalMap(rig.battle);
  EXPECT_EQ(pixelAt(rig, 25, 25), 3) << "the first visible point is joined to the corner";
  EXPECT_EQ(pixelAt(rig, 75, 50), 3);
  EXPECT_EQ(pixelAt(rig, 319, 50), 3) << "the line runs out to the first point beyond the edge";
  EXPECT_EQ(pixelAt(rig, 319, 100), 0) << "no line between two points beyond the edge";
  EXPECT_EQ(pixelAt(rig, 250, 150), 3) << "back into the window";
}

// A point left of or above the window is pulled to its edge, and a line from there runs along
// the edge only when the pen is down.
TEST(TacticalMap, CoastPointsBeyondTheTopLeftArePulledToTheEdge) {
  record::BattleRecord rec =
      fixtures::makeRecord({1, {{500, 500}}}, {4, {{700, 500}}},
                           {960, 600, {{200, 100}, {50, 100}, {50, 180}, {250, 180}}, {}});
  rec.viewX = 100;
  rec.viewY = 0;
  BlockSpriteBattle rig("", std::move(rec));
  redrawTacticalMap(rig.battle);
  EXPECT_EQ(pixelAt(rig, 50, 100), 3) << "to the first point pulled to the left edge";
  EXPECT_EQ(pixelAt(rig, 0, 140), 0) << "the pen is up between two points on the edge";
  EXPECT_EQ(pixelAt(rig, 75, 180), 3);
}

TEST(TacticalMap, FillsOnlyLandPointsInsideTheWindow) {
  // A square island; the second fill point lies outside the window and would flood the sea.
  record::BattleRecord rec =
      fixtures::makeRecord({1, {{500, 500}}}, {4, {{700, 500}}},
                           {960,
                            600,
                            {{150, 100}, {250, 100}, {250, 150}, {150, 150}, {150, 100}},
                            {{200, 120}, {50, 20}}});
  rec.viewX = 100;
  rec.viewY = 50;
  BlockSpriteBattle rig("", std::move(rec));
  redrawTacticalMap(rig.battle);
  EXPECT_EQ(pixelAt(rig, 100, 70), 3) << "the island's inside";
  EXPECT_EQ(pixelAt(rig, 10, 190), 0) << "the sea";
}

TEST(TacticalMap, RedrawShowsEveryShipAfloatAndNoLostShip) {
  record::BattleRecord rec = fiveShipsInView();
  rec.ships[2].strength = record::kFateSank;
  rec.ships[13].strength = record::kFateCaptured;
  BlockSpriteBattle rig("", std::move(rec));
  redrawTacticalMap(rig.battle);
  const console::ScreenState& screen = rig.con.screen();
  EXPECT_EQ(screen.mode, console::ScreenMode::Graphics);
  EXPECT_EQ(screen.graphicsBackground, rig.rec.backgroundColour);
  EXPECT_EQ(screen.graphicsPalette, rig.rec.paletteNumber);
  // Heading 1 (Athens) and 4 (Sparta): 20 x 10 blocks; ship 5 of each does not fit.
  EXPECT_EQ(countPixels(screen, 1), 3 * 200);
  EXPECT_EQ(countPixels(screen, 2), 3 * 200);
  EXPECT_EQ(pixelAt(rig, 200 - 150, 200 - 150), 1);
  EXPECT_EQ(pixelAt(rig, 200 - 150, 240 - 150), 0) << "ship 2 sank";
  EXPECT_EQ(pixelAt(rig, 420 - 150, 280 - 150), 0) << "ship 13 was captured";
  EXPECT_EQ(pixelAt(rig, 420 - 150, 320 - 150), 2);
  testing::expectAllEventsEnabled(rig.con);
}

// F4 pressed during a movement step's delay: the strategic map and the redraw run there and
// leave the moving ship's working values as they were.
TEST(TacticalMap, RedrawFromAKeyHandlerLeavesTheInterruptedWork) {
  BlockSpriteBattle rig("F4 x", fiveShipsInView());
  installKeyHandlers(rig.battle);
  enableKeyEvents(rig.con);
  rig.battle.move = MoveWork{3, 2, {5, 6}, {7, 8}, {9, 10}, 12, 2};
  rig.battle.state.selectedShip = 4;
  rig.battle.place = Place::Movement;
  const MoveWork move = rig.battle.move;
  const BattleState state = rig.battle.state;
  rig.con.delay(1000);
  EXPECT_EQ(countPixels(rig.con.screen(), 1), 4 * 200) << "the tactical map is back";
  EXPECT_EQ(rig.battle.move.currentShip, move.currentShip);
  EXPECT_EQ(rig.battle.move.stepProbe, move.stepProbe);
  EXPECT_EQ(rig.battle.move.bowProbe, move.bowProbe);
  EXPECT_EQ(rig.battle.move.contactShip, move.contactShip);
  EXPECT_EQ(rig.battle.state, state);
  EXPECT_EQ(rig.battle.place, Place::Movement);
}

// Start-up with the shipped ship shapes: after the strategic map's key every ship afloat in the
// window shows its fleet's picture for its heading at its sprite corner.
TEST(TacticalMap, StartUpDrawsTheShippedSprites) {
  BlockSpriteBattle rig(
      "x", fixtures::makeRecord({1, {{200, 200}, {200, 240}}}, {4, {{300, 200}, {300, 240}}}));
  startBattle(rig.battle);
  showStrategicMap(rig.battle);
  const record::BattleRecord& rec = rig.rec;
  for (const int ship : {1, 2, 11, 12}) {
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
    const auto h = static_cast<std::size_t>(s.heading);
    const int sx = s.posX + rec.spriteOffsetX[h] - rec.viewX;
    const int sy = s.posY + rec.spriteOffsetY[h] - rec.viewY;
    PixelRows rows;
    ASSERT_TRUE(decodeImage(
        rig.battle.shapes.image[static_cast<std::size_t>(record::sideOfShip(ship))][h], rows));
    int lit = 0;
    for (std::size_t y = 0; y < rows.size(); ++y) {
      for (std::size_t x = 0; x < rows[y].size(); ++x) {
        ASSERT_EQ(pixelAt(rig, sx + static_cast<int>(x), sy + static_cast<int>(y)), rows[y][x])
            << "ship " << ship << " at " << x << "," << y;
        lit += rows[y][x] != 0 ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 0) << ship;
  }
}

// Each digit is captured as the 9 x 9 square below and right of its glyph's cell.
TEST(DigitImages, AreTheNinePrintedDigitsAndTheScreenIsClearedAfter) {
  BlockSpriteBattle rig("", fixtures::oneShipEach());
  captureDigitImages(rig.battle);
  EXPECT_EQ(countPixels(rig.con.screen(), 0), console::kGraphicsWidth * console::kGraphicsHeight);
  for (int digit = 1; digit <= 9; ++digit) {
    const console::CapturedImage& image = rig.battle.digitImage[static_cast<std::size_t>(digit)];
    PixelRows rows;
    ASSERT_TRUE(decodeImage(image, rows)) << digit;
    ASSERT_EQ(rows.size(), 9u);
    ASSERT_EQ(rows[0].size(), 9u);
    // The same digit printed again gives the same pixels.
    rig.con.locate(10, 11);
    rig.con.print(std::string(1, static_cast<char>('0' + digit)));
    int lit = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                  pixelAt(rig, 80 + x, 72 + y))
            << "digit " << digit << " at " << x << "," << y;
        lit += rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 3 ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 0) << digit;
    rig.con.clear();
  }
}

// What the screen shows while the overlay stands: the abort key stays live through the pause,
// so a handler of our own on it looks at the screen then.
struct OverlayRig : BlockSpriteBattle {
  std::vector<std::uint8_t> during;
  std::vector<std::uint8_t> before;
  int errors = 0;
  explicit OverlayRig(record::BattleRecord r) : BlockSpriteBattle("F10", std::move(r)) {
    con.setKeyHandler(console::kEventF10, [this] { during = testing::pixelValues(con.screen()); });
    con.setErrorHandler([this](int) { ++errors; });
    captureDigitImages(battle);
    redrawTacticalMap(battle);
    before = testing::pixelValues(con.screen());
  }
  // The overlay pixels: XOR of the screen during the pause against the screen before.
  int changedAt(int x, int y) const {
    const auto i = static_cast<std::size_t>(y * console::kGraphicsWidth + x);
    return during[i] ^ before[i];
  }
  // True when the digit image lies with its corner at (x, y) of the overlay. Only its glyph
  // part is compared: Sparta's stacked digits overlap by the image's blank last row.
  bool digitAt(int digit, int x, int y) const {
    PixelRows rows;
    decodeImage(battle.digitImage[static_cast<std::size_t>(digit)], rows);
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) {
        if (changedAt(x + c, y + r) !=
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          return false;
      }
    }
    return true;
  }
};

TEST(ShipNumbers, FlashOnceAndLeaveTheMapAsItWas) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.viewX = 100;
  rec.viewY = 100;
  rec.ships[3].strength = record::kFateSank;
  OverlayRig rig(std::move(rec));
  flashShipNumbers(rig.battle);
  ASSERT_FALSE(rig.during.empty()) << "the pause let the key in";
  EXPECT_TRUE(rig.digitAt(1, 208 - 100, 208 - 100));
  EXPECT_TRUE(rig.digitAt(2, 208 - 100, 248 - 100));
  EXPECT_EQ(rig.changedAt(208 - 100 + 4, 288 - 100 + 4), 0) << "ship 3 sank: no number";
  // Sparta 11 at (420, 200): "1" at its position, its digit below.
  EXPECT_FALSE(rig.digitAt(1, 428 - 100, 200 - 100)) << "off the screen";
  EXPECT_EQ(rig.errors, 0) << "labels off the screen are skipped, not placed";
  EXPECT_EQ(testing::pixelValues(rig.con.screen()), rig.before);
  testing::expectAllEventsEnabled(rig.con);
}

TEST(ShipNumbers, SpartaShowsTwoStackedDigitsOrNone) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.viewX = 260;
  rec.viewY = 100;
  // Ship 15's upper label point falls just above the safe area; its lower one inside.
  rec.ships[15].posY = static_cast<std::int16_t>(100 + 4);
  OverlayRig rig(std::move(rec));
  flashShipNumbers(rig.battle);
  ASSERT_FALSE(rig.during.empty());
  EXPECT_TRUE(rig.digitAt(1, 428 - 260, 200 - 100));
  EXPECT_TRUE(rig.digitAt(1, 428 - 260, 208 - 100));
  EXPECT_TRUE(rig.digitAt(1, 428 - 260, 240 - 100));
  EXPECT_TRUE(rig.digitAt(2, 428 - 260, 248 - 100));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) EXPECT_EQ(rig.changedAt(428 - 260 + x, y), 0);
  }
  EXPECT_EQ(rig.errors, 0);
}

// In the map's corner Athens' label would fall outside the safe area and is skipped; Sparta's
// two digits are inside it.
TEST(ShipNumbers, NearTheMapCornerOnlyLabelsInsideTheSafeAreaShow) {
  OverlayRig rig(fixtures::viewNearMapCorner());
  flashShipNumbers(rig.battle);
  ASSERT_FALSE(rig.during.empty());
  EXPECT_TRUE(rig.digitAt(1, 908 - 640, 560 - 400));
  EXPECT_TRUE(rig.digitAt(1, 908 - 640, 568 - 400));
  int changed = 0;
  for (int y = 0; y < console::kGraphicsHeight; ++y) {
    for (int x = 0; x < console::kGraphicsWidth; ++x) changed += rig.changedAt(x, y) != 0 ? 1 : 0;
  }
  PixelRows one;
  decodeImage(rig.battle.digitImage[1], one);
  int lit = 0;
  for (const auto& row : one) {
    for (const std::uint8_t p : row) lit += p != 0 ? 1 : 0;
  }
  EXPECT_EQ(changed, 2 * lit) << "nothing placed for Athens' ship";
  EXPECT_EQ(rig.errors, 0);
}

}  // namespace
}  // namespace zod::battle
