// The strategic map's scale in the interpreter's single precision: 400 / 180 rounds down there and
// up in float32, so points whose scaled row is a whole number land one pixel row lower than
// float32 would put them, and labels and the view box with them.
#include <gtest/gtest.h>

#include "battle/display/strategic_map.h"
#include "common/console/graphics.h"
#include "common/console/render.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

TEST(StrategicMapPrecision, WholeScaledRowsOfA640By400MapLandOnTheInterpretersRow) {
  // y = 180 is scaled row 81 (180 / (400 / 180)); float32 gives 80.9999, row 80, and the label
  // a text row too high. The view box from y = 180 to 360 spans pixel rows 81 to 162.
  record::BattleRecord rec =
      fixtures::makeRecord({1, {{400, 180}}}, {4, {{500, 300}}}, {640, 400, {}, {}});
  rec.viewX = 240;
  rec.viewY = 180;
  testing::BlockSpriteBattle rig("", std::move(rec));
  rig.battle.state.mapCentreShip = 1;
  testing::runToKeyWait([&] { showStrategicMap(rig.battle); });
  const auto& screen = rig.con.screen();
  EXPECT_EQ(testing::screenRow(screen, 11).substr(24, 3), " 1 ") << "pixel row 81: text row 11";
  EXPECT_EQ(testing::screenRow(screen, 10).find('1'), std::string::npos);
  // Down the box's left edge at x = 120, away from the label.
  EXPECT_EQ(console::readPixel(screen, 150, 80), 0);
  EXPECT_EQ(console::readPixel(screen, 150, 81), 1) << "top edge";
  EXPECT_EQ(console::readPixel(screen, 150, 161), 0);
  EXPECT_EQ(console::readPixel(screen, 150, 162), 1) << "bottom edge";
  EXPECT_EQ(console::readPixel(screen, 150, 163), 0);
}

}  // namespace
}  // namespace zod::battle
