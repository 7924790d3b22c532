#include "battle/display/strategic_map.h"

#include <algorithm>

#include "battle/core/numeric_functions.h"
#include "battle/display/tactical_map.h"
#include "common/record/numeric.h"

namespace zod::battle {
namespace {

constexpr int kLandColour = 3;
constexpr int kViewBoxColour = 1;
constexpr float kMapPixelsAcross = 320;
constexpr float kMapPixelsDown = 180;  // the bottom text rows stay free

struct Scale {
  float x = 1;
  float y = 1;
  int column(int mapX) const { return record::floorToInt(static_cast<float>(mapX) / x); }
  int row(int mapY) const { return record::floorToInt(static_cast<float>(mapY) / y); }
};

// A map without extent has nothing to scale; drawing it at full size keeps every division
// defined.
float scaleOf(int extent, float pixels) {
  return extent > 0 ? static_cast<float>(extent) / pixels : 1.0f;
}

void drawCoastline(Battle& battle, const Scale& scale) {
  const record::BattleRecord& rec = battle.rec;
  const int count = std::clamp<int>(rec.coastPointCount, 0, record::kMaxCoastPoints);
  int penX = scale.column(rec.coastX[1]);
  int penY = scale.row(rec.coastY[1]);
  for (int i = 2; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int x = scale.column(rec.coastX[k]);
    const int y = scale.row(rec.coastY[k]);
    battle.con.line(penX, penY, x, y, kLandColour);
    penX = x;
    penY = y;
  }
}

// Only the first fill point and the last but one are used here. A scenario with a single fill
// point would name entry 0 of the table, which nothing sets: an entry outside 1..landFillCount
// is passed over, so such a map fills from its one point and a map without fill points is not
// filled at all (filling from an unset point would flood the sea).
void fillLand(Battle& battle, const Scale& scale) {
  const record::BattleRecord& rec = battle.rec;
  const int count = std::clamp<int>(rec.landFillCount, 0, record::kMaxLandFills);
  for (const int i : {1, count - 1}) {
    if (i < 1 || i > count) continue;
    const auto k = static_cast<std::size_t>(i);
    battle.con.fill(scale.column(rec.landFillX[k]), scale.row(rec.landFillY[k]), kLandColour,
                    kLandColour);
  }
}

// A ship in the first scaled pixel column or row would get text cell 0, which cannot be
// addressed: its label goes into cell 1, the nearest one, still beside the ship.
int labelCell(int pixel, int cells) {
  return std::clamp((pixel + 7) / 8, 1, cells);
}

void drawAthensShips(Battle& battle, const Scale& scale) {
  console::Console& con = battle.con;
  const record::BattleRecord& rec = battle.rec;
  const int fleet = std::clamp<int>(rec.fleetSize[record::kAthens], 0, record::kMaxFleetSize);
  for (int i = 1; i <= fleet; ++i) {
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(i)];
    if (s.strength < 1 || isOffMap(rec, s.posX, s.posY) != 0) continue;
    const int column = labelCell(scale.column(s.posX), console::kGraphicsWidth / 8);
    const int row = labelCell(scale.row(s.posY), console::kTextRows);
    if (i == battle.state.mapCentreShip) {
      con.box(scale.column(rec.viewX), scale.row(rec.viewY), scale.column(rec.viewX + 320),
              scale.row(rec.viewY + 180), kViewBoxColour);
    }
    con.locate(row, column);
    con.printInteger(i);
  }
}

}  // namespace

void showStrategicMap(Battle& battle) {
  console::Console& con = battle.con;
  const record::BattleRecord& rec = battle.rec;
  con.graphicsScreen();
  const Scale scale{scaleOf(rec.mapWidth, kMapPixelsAcross),
                    scaleOf(rec.mapHeight, kMapPixelsDown)};
  con.clear();
  drawCoastline(battle, scale);
  fillLand(battle, scale);
  drawAthensShips(battle, scale);
  con.locate(24, 1);
  con.print(" Strategic map: Athens fleet shown ");
  con.locate(25, 1);
  con.print(" Press any key to continue... ");
  con.waitKey();
  redrawTacticalMap(battle);
}

}  // namespace zod::battle
