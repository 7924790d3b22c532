// The strategic map (F4, start-up): the whole map scaled to the screen with Athens' ships.
#include <gtest/gtest.h>

#include "battle/core/key_groups.h"
#include "battle/display/strategic_map.h"
#include "common/console/graphics.h"
#include "common/console/render.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BlockSpriteBattle;
using testing::countPixels;
using testing::screenRow;

// Coordinates are screen pixels, not map units: on the 640 x 360 maps used here a map point has to
// be halved before it is looked up.
int pixelAt(const BlockSpriteBattle& rig, int x, int y) {
  return console::readPixel(rig.con.screen(), x, y);
}

// The map stands until a key; with none scripted the test looks at it there.
void showUntilKey(BlockSpriteBattle& rig) {
  testing::runToKeyWait([&] { showStrategicMap(rig.battle); });
}

TEST(StrategicMap, HalfSizeMapPutsTheLabelInItsCell) {
  // 640 x 360 is drawn at scale 2: (100, 100) is pixel (50, 50), label cell column 7, row 7.
  BlockSpriteBattle rig("", fixtures::makeRecord({1, {{100, 100}}}, {4, {{500, 300}}},
                                                 {640, 360, {{100, 40}, {600, 300}}, {}}));
  showUntilKey(rig);
  // substr counts from 0, so 6 is column 7: pixel 50 / 8 gives 6, plus 1. The label is three cells
  // wide with its digit in the middle one, column 8.
  EXPECT_EQ(screenRow(rig.con.screen(), 7).substr(6, 3), " 1 ");
  EXPECT_EQ(pixelAt(rig, 50, 20), 3) << "the coast at half size";
  EXPECT_EQ(pixelAt(rig, 300, 150), 3);
  // (25, 10) is halfway between (0, 0) and the first coast pixel (50, 20), so a line drawn from
  // the screen's corner would light it.
  EXPECT_EQ(pixelAt(rig, 25, 10), 0) << "the pen moves to the first point without drawing";
  EXPECT_EQ(screenRow(rig.con.screen(), 24).substr(0, 35), " Strategic map: Athens fleet shown ");
  EXPECT_EQ(screenRow(rig.con.screen(), 25).substr(0, 30), " Press any key to continue... ");
}

// Ship 2 is ruled out by its strength and ship 3 by its position alone. Sparta's ships are in the
// record too and must add no digits to the string.
TEST(StrategicMap, ShowsOnlyAthensShipsAfloatAndOnTheMap) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.ships[2].strength = record::kFateAground;
  rec.ships[3].posX = 961;  // just off the map
  BlockSpriteBattle rig("", std::move(rec));
  showUntilKey(rig);
  std::string labels;
  // Rows 24 and 25 hold the caption and the key prompt, whose letters would otherwise end up in
  // the string.
  for (int row = 1; row <= 23; ++row) {
    for (const char c : screenRow(rig.con.screen(), row)) {
      if (c != ' ') labels += c;
    }
  }
  EXPECT_EQ(labels, "145");
}

// A ship in the first scaled pixel column would get text column 0: its label takes column 1.
TEST(StrategicMap, ShipsOnTheMapEdgesAreLabelled) {
  BlockSpriteBattle rig("", fixtures::shipsAtMapEdge());
  showUntilKey(rig);
  const std::string dump = console::textDump(rig.con.screen());
  EXPECT_NE(dump.find('1'), std::string::npos) << "x 960 is still on the map";
  bool westLabel = false;
  // The row is left open because only the column matters here: the label's leading blank takes
  // column 1 and the digit 2 lands in column 2.
  for (int row = 1; row <= 23; ++row)
    westLabel |= screenRow(rig.con.screen(), row).substr(0, 3) == " 2 ";
  EXPECT_TRUE(westLabel);
}

struct BoxCase {
  const char* name;
  // 0 stands for no centre ship. The test then writes centreStrength to entry 0, which belongs to
  // no ship, as ships are numbered from 1.
  int centreShip;
  std::int16_t centreStrength;
  bool box;
};

class StrategicViewBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(StrategicViewBox, IsDrawnOnlyAroundTheCentreShipAfloat) {
  const BoxCase& c = GetParam();
  record::BattleRecord rec =
      fixtures::makeRecord({1, {{100, 300}, {400, 200}}}, {4, {{500, 300}}}, {640, 360, {}, {}});
  rec.viewX = 240;
  rec.viewY = 120;
  rec.ships[static_cast<std::size_t>(c.centreShip)].strength = c.centreStrength;
  BlockSpriteBattle rig("", std::move(rec));
  // The centre ship is kept in the battle state, not in the record, so it can be set only once the
  // rig exists.
  rig.battle.state.mapCentreShip = static_cast<std::int16_t>(c.centreShip);
  showUntilKey(rig);
  if (c.box) {
    // (240, 120) to (560, 300) at half size.
    for (const auto& [x, y] :
         {std::pair{120, 60}, std::pair{280, 150}, std::pair{200, 60}, std::pair{120, 100}}) {
      EXPECT_EQ(pixelAt(rig, x, y), 1) << x << "," << y;
    }
    // Top and bottom are 161 pixels each (120 to 280 inclusive). The sides are 91 each (60 to
    // 150), less the two corners already counted, so 89. The exact total of 500 also shows that
    // nothing else is drawn in colour 1.
    EXPECT_EQ(countPixels(rig.con.screen(), 1), 2 * 161 + 2 * 89);
  } else {
    EXPECT_EQ(countPixels(rig.con.screen(), 1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StrategicViewBox,
                         ::testing::Values(BoxCase{"AroundTheCentreShip", 2, 100, true},
                                           BoxCase{"CentreShipLost", 2, record::kFateSank, false},
                                           BoxCase{"NoCentreShip", 0, 0, false}),
                         testing::CaseName{});

struct FillCase {
  const char* name;
  int fillCount;
  bool westFilled, eastFilled;
};

class StrategicLandFill : public ::testing::TestWithParam<FillCase> {};

// Two square islands on a 640 x 360 map; the fill points lie in the west one, the east one, then
// the west one again.
TEST_P(StrategicLandFill, UsesTheFirstPointAndTheLastButOne) {
  const FillCase& c = GetParam();
  // Each outline returns to its first corner, so a fill cannot leak out. The coast is one line:
  // the link from (40, 40) to (400, 40) runs along the west island's top edge and opens neither
  // island.
  record::BattleRecord rec = fixtures::makeRecord({1, {{100, 300}}}, {4, {{500, 300}}},
                                                  {640,
                                                   360,
                                                   {{40, 40},
                                                    {200, 40},
                                                    {200, 200},
                                                    {40, 200},
                                                    {40, 40},
                                                    {400, 40},
                                                    {600, 40},
                                                    {600, 200},
                                                    {400, 200},
                                                    {400, 40}},
                                                   {{120, 120}, {500, 120}, {120, 120}}});
  // Fill points count from 1. A count of 3 fills from point 1 and point 3 - 1 = 2, one in each
  // island. A count of 2 fills from point 1 and again from 2 - 1 = 1, so the east island stays
  // empty.
  rec.landFillCount = static_cast<std::int16_t>(c.fillCount);
  BlockSpriteBattle rig("", std::move(rec));
  showUntilKey(rig);
  EXPECT_EQ(pixelAt(rig, 60, 60), c.westFilled ? 3 : 0);
  EXPECT_EQ(pixelAt(rig, 250, 60), c.eastFilled ? 3 : 0);
  // This is (300, 300) on the map, outside both islands; a fill that leaked through a coast would
  // colour it.
  EXPECT_EQ(pixelAt(rig, 150, 150), 0) << "the sea";
}

INSTANTIATE_TEST_SUITE_P(Cases, StrategicLandFill,
                         ::testing::Values(FillCase{"TwoPointsFillFromPointOneTwice", 2, true,
                                                    false},
                                           FillCase{"ThreePointsFillFromOneAndTwo", 3, true, true},
                                           // Entry 0, which nothing sets, is passed over.
                                           FillCase{"OnePointFillsFromIt", 1, true, false},
                                           FillCase{"NoPointsFillNothing", 0, false, false}),
                         testing::CaseName{});

TEST(StrategicMap, KeyReturnsToTheTacticalMapWithEventsAsTheyWere) {
  record::BattleRecord rec = fixtures::fiveShipsEach();
  rec.viewX = 150;
  rec.viewY = 150;
  // The scripted key lets showStrategicMap return, so it is called directly below and not through
  // showUntilKey.
  BlockSpriteBattle rig("x", std::move(rec));
  enableKeyEvents(rig.con);
  showStrategicMap(rig.battle);
  // Ships 1 to 4 of Athens fit the window at 20 x 10 pixels each; ship 5 lies below it.
  EXPECT_EQ(countPixels(rig.con.screen(), 1), 4 * 200) << "the tactical map's sprites";
  EXPECT_EQ(screenRow(rig.con.screen(), 24), std::string(40, ' '));
  testing::expectAllEventsEnabled(rig.con);
}

// A map without extent is garbled data; it is drawn at full size rather than divided by zero.
TEST(StrategicMap, MapWithoutExtentStillShows) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.mapWidth = 0;
  rec.mapHeight = 0;
  BlockSpriteBattle rig("", std::move(rec));
  showUntilKey(rig);
  EXPECT_EQ(screenRow(rig.con.screen(), 24).substr(0, 15), " Strategic map:");
}

}  // namespace
}  // namespace zod::battle
