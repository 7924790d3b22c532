#include "battle/display/strategic_map.h"

#include <algorithm>

#include "battle/core/numeric_functions.h"
#include "battle/display/tactical_map.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

constexpr int kLandColour = 3;
constexpr int kViewBoxColour = 1;
constexpr int kMapPixelsAcross = 320;
constexpr int kMapPixelsDown = 180;  // the bottom text rows stay free

// In the interpreter's single precision: a scale such as 400 / 180 rounds differently from
// float32, and a point on the boundary of two pixels lands on the other one.
struct Scale {
  numeric::Single x = numeric::Single::fromInt(1);
  numeric::Single y = numeric::Single::fromInt(1);
  int column(int mapX) const { return (numeric::Single::fromInt(mapX) / x).floorInt(); }
  int row(int mapY) const { return (numeric::Single::fromInt(mapY) / y).floorInt(); }
};

// A map without extent has nothing to scale; drawing it at full size keeps every division
// defined.
numeric::Single scaleOf(int extent, int pixels) {
  return numeric::Single::fromInt(extent > 0 ? extent : pixels) / numeric::Single::fromInt(pixels);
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
