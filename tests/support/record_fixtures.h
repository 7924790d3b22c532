#pragma once
// Battle records for tests and benchmarks, filled the way set-up fills them.

#include <initializer_list>
#include <utility>

#include "common/record/battle_record.h"

namespace zod::fixtures {

struct FleetPositions {
  int heading = 1;
  std::initializer_list<std::pair<int, int>> positions;  // one (x, y) a ship
};

struct MapFields {
  int width = 960;
  int height = 600;
  std::initializer_list<std::pair<int, int>> coast;  // map units, already clamped
  std::initializer_list<std::pair<int, int>> landFills;
};

// A complete record: fixed tables, options (speed of play 3, sound off, difficulty 3, palette 1),
// equal attributes for both sides, the given map and fleets deployed.
record::BattleRecord makeRecord(const FleetPositions& athens, const FleetPositions& sparta,
                                const MapFields& map = {});

// One ship a side, near each other in the middle of an open 960 x 600 sea.
record::BattleRecord oneShipEach();
// Sets the speed of play and the fatigue rates that follow from it, as set-up does.
void setSpeedOfPlay(record::BattleRecord& rec, int speedOfPlay);

// Nine ships a side in three columns each, facing each other across an open sea with a short
// coastline to the south: the largest fleets a battle can have.
record::BattleRecord nineShipsEach();

// Up to nine ships a side in two columns 40 map units apart, Athens heading east at x 300 and
// Sparta heading west at x 600, from y 100 down, on an open 960 x 600 sea.
record::BattleRecord openSea(int athensShips, int spartaShips);
// Five ships a side in two lines facing each other, with a coastline and an island.
record::BattleRecord fiveShipsEach();
// Athens ship 1 on the east edge of the open 960 x 600 sea (x 960, still on the map), ship 2 on
// the west edge (x 1); Sparta's one ship in the middle.
record::BattleRecord shipsAtMapEdge();
// One ship a side near the south-east corner of the open 960 x 600 sea, with the view as far
// into that corner as re-centring can take it: (640, 400).
record::BattleRecord viewNearMapCorner();

}  // namespace zod::fixtures
