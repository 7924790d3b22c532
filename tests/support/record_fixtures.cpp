/*
 * Builds complete battle records in memory, without running the set-up program. makeRecord does
 * the filling: tables, options, map, side attributes and fleet sizes, then start positions that go
 * to setup::deployShips as the last step. The named layouts pass it literal coordinates, and
 * openSea and viewNearMapCorner go on to change the record it returns. Sides, ships and map points
 * are counted from 1 throughout.
 */
#include "tests/support/record_fixtures.h"

#include <cmath>

#include "common/numeric/rounding.h"
#include "setup/deployment.h"

namespace zod::fixtures {

using record::Attribute;

record::BattleRecord makeRecord(const FleetPositions& athens, const FleetPositions& sparta,
                                const MapFields& map) {
  record::BattleRecord rec;
  setup::loadFixedTables(rec);
  rec.speedOfPlay = 3;
  rec.soundLevel = 0;
  rec.difficulty = 3;
  rec.backgroundColour = 17;
  rec.paletteNumber = 0;
  // The rates follow from speedOfPlay, so this has to come after the speed is set.
  setup::fillFatigueRate(rec);
  rec.scenarioTitle = "Test waters";
  rec.sideName[1] = "Athens";
  rec.sideName[2] = "Sparta";
  rec.mapWidth = static_cast<std::int16_t>(map.width);
  rec.mapHeight = static_cast<std::int16_t>(map.height);
  // k is raised before each store, so the first point lands at index 1 and k ends as the count:
  // five coast points fill 1 to 5 and give coastPointCount 5. The land fills reuse it the same
  // way.
  int k = 0;
  for (const auto& [x, y] : map.coast) {
    ++k;
    rec.coastX[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(x);
    rec.coastY[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(y);
  }
  rec.coastPointCount = static_cast<std::int16_t>(k);
  k = 0;
  for (const auto& [x, y] : map.landFills) {
    ++k;
    rec.landFillX[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(x);
    rec.landFillY[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(y);
  }
  rec.landFillCount = static_cast<std::int16_t>(k);
  for (int side = 1; side <= 2; ++side) {
    auto& a = rec.sideAttribute[static_cast<std::size_t>(side)];
    a[1] = 0;
    a[Attribute::Marines] = 40;
    a[Attribute::Rowers] = 150;
    a[Attribute::Endurance] = 400;
    a[Attribute::ShipSize] = 13;
    a[Attribute::Strength] = 100;
  }
  // Works out at 20, a fifth of the Strength of 100 given to both sides above; the 100 is repeated
  // here, so change the two together.
  rec.weakThreshold = numeric::roundTo16(0.2 * 100);
  rec.fleetSize[1] = static_cast<std::int16_t>(athens.positions.size());
  rec.fleetSize[2] = static_cast<std::int16_t>(sparta.positions.size());
  // Both tallies start at the fleet size because no ship has been lost yet.
  for (int side = 1; side <= 2; ++side) {
    rec.lossTally[record::Tally::AtStart][static_cast<std::size_t>(side)] =
        rec.fleetSize[static_cast<std::size_t>(side)];
    rec.lossTally[record::Tally::InPlay][static_cast<std::size_t>(side)] =
        rec.fleetSize[static_cast<std::size_t>(side)];
  }
  setup::StartPositions start;
  start.startHeading[1] = static_cast<std::int16_t>(athens.heading);
  start.startHeading[2] = static_cast<std::int16_t>(sparta.heading);
  int i = 0;
  for (const auto& [x, y] : athens.positions) {
    ++i;
    start.startX[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(x);
    start.startY[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(y);
  }
  // Sparta's ships follow from index 11, whatever the size of Athens' fleet. An Athens list longer
  // than ten would have its extra entries overwritten here.
  i = 10;
  for (const auto& [x, y] : sparta.positions) {
    ++i;
    start.startX[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(x);
    start.startY[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(y);
  }
  // Comes after the fleet sizes and start positions are filled, so that it is given a finished
  // layout.
  setup::deployShips(rec, start);
  return rec;
}

// The ships share y 300 and lie 120 map units apart, Athens heading east and Sparta west, so they
// face each other.
record::BattleRecord oneShipEach() {
  return makeRecord({1, {{400, 300}}}, {4, {{520, 300}}});
}

// Use this rather than assigning rec.speedOfPlay, which would leave the rates of the old speed
// behind.
void setSpeedOfPlay(record::BattleRecord& rec, int speedOfPlay) {
  rec.speedOfPlay = static_cast<std::int16_t>(speedOfPlay);
  setup::fillFatigueRate(rec);
}

// The fleets mirror each other about x 380, with the middle column of each set 25 units lower than
// its neighbours. The leading columns, x 260 and x 500, start 240 units apart.
record::BattleRecord nineShipsEach() {
  return makeRecord(
      {1,
       {{200, 200},
        {200, 250},
        {200, 300},
        {230, 225},
        {230, 275},
        {230, 325},
        {260, 200},
        {260, 250},
        {260, 300}}},
      {4,
       {{560, 200},
        {560, 250},
        {560, 300},
        {530, 225},
        {530, 275},
        {530, 325},
        {500, 200},
        {500, 250},
        {500, 300}}},
      {960,
       600,
       {{0, 520}, {250, 480}, {480, 500}, {700, 470}, {960, 510}},  // a southern shore
       {{480, 580}}});
}

record::BattleRecord openSea(int athensShips, int spartaShips) {
  // The ship counts are known only at run time, while makeRecord takes its positions as
  // initializer lists. So it is called with empty fleets, and the sizes, tallies and positions are
  // filled in here before deploying again.
  record::BattleRecord rec = makeRecord({1, {}}, {4, {}});
  setup::StartPositions start;
  start.startHeading[1] = 1;
  start.startHeading[2] = 4;
  // Element 0 is padding, so that the side number indexes the array directly.
  const int ships[3] = {0, athensShips, spartaShips};
  for (int side = 1; side <= 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    rec.fleetSize[s] = static_cast<std::int16_t>(ships[side]);
    rec.lossTally[record::Tally::AtStart][s] = rec.fleetSize[s];
    rec.lossTally[record::Tally::InPlay][s] = rec.fleetSize[s];
    for (int i = 1; i <= ships[side]; ++i) {
      // Athens' ships take slots from 1 and Sparta's start one whole side's block later, the
      // layout makeRecord also uses.
      const auto k = static_cast<std::size_t>((side - 1) * record::kSlotsPerSide + i);
      start.startX[k] = static_cast<std::int16_t>(side == 1 ? 300 : 600);
      // Ship 1 lies at y 100 and ship 9 at y 420, well inside the map's height of 600.
      start.startY[k] = static_cast<std::int16_t>(60 + 40 * i);
    }
  }
  setup::deployShips(rec, start);
  return rec;
}

record::BattleRecord fiveShipsEach() {
  return makeRecord({1, {{200, 200}, {200, 240}, {200, 280}, {200, 320}, {200, 360}}},
                    {4, {{420, 200}, {420, 240}, {420, 280}, {420, 320}, {420, 360}}},
                    {960,
                     600,
                     {{0, 100}, {300, 60}, {600, 100}, {960, 80}, {960, 0}},  // a northern shore
                     {{480, 20}}});
}

record::BattleRecord shipsAtMapEdge() {
  return makeRecord({1, {{960, 300}, {1, 300}}}, {4, {{480, 300}}});
}

record::BattleRecord viewNearMapCorner() {
  record::BattleRecord rec = makeRecord({2, {{940, 580}}}, {4, {{900, 560}}});
  // Set after makeRecord returns, so the view stays here whatever the deployment left in these
  // fields.
  rec.viewX = 640;
  rec.viewY = 400;
  return rec;
}

}  // namespace zod::fixtures
