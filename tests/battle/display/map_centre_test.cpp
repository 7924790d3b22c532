// Re-centring the tactical map on a ship (F3): the question, the ship-number check, the rounding
// and the limits.
#include <gtest/gtest.h>

#include "battle/core/function_keys.h"
#include "battle/core/key_groups.h"
#include "battle/display/tactical_map.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BlockSpriteBattle;

constexpr std::int16_t kOldViewX = 123;
constexpr std::int16_t kOldViewY = 45;

struct CentreCase {
  const char* name;
  int x, y;           // ship 2's position
  int width, height;  // the map
  const char* key;
  std::int16_t strength;  // ship 2's, 0: as deployed
  bool grappled;
  int viewX, viewY;     // expected; the old view when nothing changes
  int centreShip;       // expected mapCentreShip
  const char* message;  // row 24 afterwards, or nullptr when the map was redrawn
};

record::BattleRecord recordFor(const CentreCase& c) {
  record::BattleRecord rec =
      fixtures::makeRecord({1, {{400, 300}, {c.x, c.y}, {450, 300}, {450, 350}, {400, 350}}},
                           {4, {{600, 300}}}, {c.width, c.height, {}, {}});
  if (c.strength != 0) rec.ships[2].strength = c.strength;
  if (c.grappled) rec.ships[2].grappled = -1;
  rec.viewX = kOldViewX;
  rec.viewY = kOldViewY;
  return rec;
}

std::string padded(const char* text) {
  std::string s(text);
  s.resize(39, ' ');
  return s;
}

class MapCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(MapCentre, MovesTheViewOnlyForAShipThatCouldTakeOrders) {
  const CentreCase& c = GetParam();
  BlockSpriteBattle rig(c.key, recordFor(c));
  rig.battle.state.mapCentreShip = 1;
  centreMapOnShip(rig.battle);
  EXPECT_EQ(rig.rec.viewX, c.viewX);
  EXPECT_EQ(rig.rec.viewY, c.viewY);
  EXPECT_EQ(rig.battle.state.mapCentreShip, c.centreShip);
  if (c.message != nullptr) {
    EXPECT_EQ(testing::screenRow(rig.con.screen(), 24).substr(0, 39), padded(c.message));
  } else {
    EXPECT_EQ(testing::screenRow(rig.con.screen(), 24), std::string(40, ' ')) << "redrawn";
  }
  testing::expectAllEventsEnabled(rig.con);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCentre,
    ::testing::Values(
        // 170 - 160 = 10 rounds down to 0; a view above the map's top stays at 0.
        CentreCase{"RoundsDownToTwenty", 170, 50, 960, 600, "2", 0, false, 0, 0, 2, nullptr},
        CentreCase{"RoundsBothWays", 395, 219, 960, 600, "2", 0, false, 220, 120, 2, nullptr},
        // 840 is inside the limit 1200 - 320 = 880.
        CentreCase{"WideMap", 1000, 300, 1200, 600, "2", 0, false, 840, 220, 2, nullptr},
        CentreCase{"LimitedAtTheRightAndBottom", 950, 590, 960, 600, "2", 0, false, 640, 400, 2,
                   nullptr},
        // Limited after rounding, so a map narrower than the window gets a negative origin.
        CentreCase{"NarrowMapGoesNegative", 100, 100, 300, 150, "2", 0, false, -20, -50, 2,
                   nullptr},
        CentreCase{"LetterChangesNothing", 170, 50, 960, 600, "X", 0, false, kOldViewX, kOldViewY,
                   1, "Which ship for map center?"},
        CentreCase{"ZeroChangesNothing", 170, 50, 960, 600, "0", 0, false, kOldViewX, kOldViewY, 1,
                   "Which ship for map center?"},
        CentreCase{"CursorKeyIsTheAnswer", 170, 50, 960, 600, "Left", 0, false, kOldViewX,
                   kOldViewY, 1, "Which ship for map center?"},
        CentreCase{"SunkShipPrintsItsFate", 170, 50, 960, 600, "2", record::kFateSank, false,
                   kOldViewX, kOldViewY, 1, "Ship 2  sank"},
        CentreCase{"EmptySlot", 170, 50, 960, 600, "7", 0, false, kOldViewX, kOldViewY, 1,
                   "There is no ship 7"},
        CentreCase{"GrappledShip", 170, 50, 960, 600, "2", 0, true, kOldViewX, kOldViewY, 1,
                   "Athens 2 grappled."},
        // Exactly the weak threshold is too weak.
        CentreCase{"TooWeak", 170, 50, 960, 600, "2", 20, false, kOldViewX, kOldViewY, 1,
                   "Athens 2 too weak: 20"},
        CentreCase{"JustStrongEnough", 170, 50, 960, 600, "2", 21, false, 0, 0, 2, nullptr}),
    testing::CaseName{});

TEST(MapCentre, RefusedShipIsRememberedAndClearedAtTheNextQuestion) {
  CentreCase c{"", 170, 50, 960, 600, "2 wait:100 X", 0, true, 0, 0, 0, nullptr};
  BlockSpriteBattle rig(c.key, recordFor(c));
  centreMapOnShip(rig.battle);
  EXPECT_EQ(rig.battle.state.refusedShip, 2);
  centreMapOnShip(rig.battle);
  EXPECT_EQ(rig.battle.state.refusedShip, 0);
}

// A key typed while the refusal stands is dropped, so the next question still waits.
TEST(MapCentre, KeysTypedDuringTheRefusalAreDiscarded) {
  CentreCase c{"", 170, 50, 960, 600, "2 X", 0, true, 0, 0, 0, nullptr};
  BlockSpriteBattle rig(c.key, recordFor(c));
  centreMapOnShip(rig.battle);
  testing::runToKeyWait([&] { centreMapOnShip(rig.battle); });
}

TEST(MapCentre, QuestionWaitsAtRow24Column25WithKeysDisabled) {
  CentreCase c{"", 170, 50, 960, 600, "", 0, false, 0, 0, 0, nullptr};
  BlockSpriteBattle rig("", recordFor(c));
  enableKeyEvents(rig.con);
  testing::runToKeyWait([&] { centreMapOnShip(rig.battle); });
  EXPECT_EQ(rig.con.cursor().row, 24);
  EXPECT_EQ(rig.con.cursor().column, 25);
  EXPECT_EQ(rig.con.keyEvent(console::kEventRight), console::KeyEventState::Disabled);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
}

// F3 pressed while the program waits with events live opens the dialog there.
TEST(MapCentre, FunctionKeyThreeOpensTheDialog) {
  CentreCase c{"", 1000, 300, 1200, 600, "", 0, false, 0, 0, 0, nullptr};
  BlockSpriteBattle rig("F3 2", recordFor(c));
  installKeyHandlers(rig.battle);
  enableKeyEvents(rig.con);
  rig.con.delay(1000);
  EXPECT_EQ(rig.rec.viewX, 840);
  EXPECT_EQ(rig.battle.state.mapCentreShip, 2);
}

}  // namespace
}  // namespace zod::battle
