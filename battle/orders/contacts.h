#pragma once
// What a moving ship's lead point touched in a unit step: the shore test and the resolution of
// a contact with the shore or another ship.

#include <array>
#include <cstdint>

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr std::int16_t kNoContact = 0;
inline constexpr std::int16_t kShipContact = 2;
inline constexpr std::int16_t kShoreContact = 3;

// Sets battle.move.contactCode to kShoreContact when point (map units) lies on a segment of the
// coastline; leaves it unchanged otherwise. Segments are tried in order, the first hit ends it.
void testShoreContact(Battle& battle, Point point);

// Coast segments by the number of their first point, in order.
struct CoastSegments {
  std::array<int, record::kMaxCoastPoints> first;  // only the first `count` are read
  int count = 0;
};
// A rectangle of map points, its edges included.
struct MapBox {
  Point low;   // the smallest x and y
  Point high;  // the largest
};
// The segments that a point in `box` could lie on as far as the shore test can tell: all it
// would try for such a point.
CoastSegments coastWithinReach(const record::BattleRecord& rec, const MapBox& box);
// The same into `within`, made afresh (the segments are set aside at every move).
void listCoastWithinReach(const record::BattleRecord& rec, MapBox box, CoastSegments& within);
// The map rectangle, edges included, outside which no point passes the span test of any coast
// segment (empty without a coast): a box that does not meet it lists no segment. Worked out
// from the record's coast, which only set-up writes.
struct CoastBound {
  std::int32_t lowX = 1, highX = 0, lowY = 1, highY = 0;
  bool meets(MapBox box) const {
    return box.low.x <= highX && box.high.x >= lowX && box.low.y <= highY && box.high.y >= lowY;
  }
};
CoastBound coastBoundOf(const record::BattleRecord& rec);
// testShoreContact trying only `segments` (from coastWithinReach for a box holding `point`).
void testShoreContact(Battle& battle, Point point, const CoastSegments& segments);

// Resolves battle.move.contactCode for battle.move.currentShip: the shore grounds it; an enemy
// ship is rammed; a ship of its own side stops it (and damages an Athenian).
void resolveContact(Battle& battle);

}  // namespace zod::battle
