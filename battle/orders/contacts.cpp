#include "battle/orders/contacts.h"

#include <algorithm>
#include <cstdlib>

#include "battle/captain/geometry.h"
#include "battle/combat/combat_values.h"
#include "battle/combat/ramming.h"
#include "battle/combat/score_awards.h"
#include "battle/core/numeric_functions.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"

namespace zod::battle {
namespace {

// A segment is skipped when the point is at least as far from its first end in x (or y) as
// the other end is; a segment along an axis is not filtered in that axis.
bool outsideSegmentSpan(int a, int b, int p) {
  return a != b && std::abs(a - b) < std::abs(a - p) + 1;
}

bool onSegment(Point p, Point a, Point b) {
  if (outsideSegmentSpan(a.x, b.x, p.x) || outsideSegmentSpan(a.y, b.y, p.y)) return false;
  using namespace numeric::literals;
  const numeric::Single d1 = distanceBetween(p.x, p.y, a.x, a.y);
  const numeric::Single d2 = distanceBetween(p.x, p.y, b.x, b.y);
  const numeric::Single d3 = distanceBetween(a.x, a.y, b.x, b.y);
  return d1 + d2 < d3 + 5.0_sg && (d1 + d2) / d3 < 1.15_sg;
}

void runAground(Battle& battle, int ship) {
  record::BattleRecord& rec = battle.rec;
  const auto side = static_cast<std::size_t>(record::sideOfShip(ship));
  // Marked lost at once, as the messages and the award see it; counted out of play at the end.
  shipOf(rec, ship).strength = record::kFateAground;
  if (side == record::kAthens) {
    playTune(battle, kLostShipTune);
    printMessage(battle.con, kMessageRow, {rec.sideName[side], ship, "ran aground."});
    pauseBriefly(battle);
    pauseBriefly(battle);
  }
  awardPoints(rec, basePointsForLoss(rec, LossEvent::RanAground, ship), AwardMode::ToOpposingSide,
              ship);
  recordLoss(rec, ship, record::kFateAground, record::Tally::LeftMapOrAground);
}

void touchShip(Battle& battle, int ship, int other) {
  record::BattleRecord& rec = battle.rec;
  record::ShipState& moving = rec.ships[static_cast<std::size_t>(ship)];
  const int side = record::sideOfShip(ship);
  if (side != record::sideOfShip(other)) {
    resolveRam(battle, ship, other);
    moving.speed = record::kSpeedRest;  // whatever the ram left
    return;
  }
  if (side == record::kAthens) {
    printMessage(battle.con, kMessageRow, {rec.sideName[record::kAthens], ship, "hit own ", other});
    pauseBriefly(battle);
    moving.strength = randomLoss(moving.strength, 10, battle.random);
    moving.backWaterTurns = -1;  // no speed orders until the next recovery phase
    rec.ships[static_cast<std::size_t>(other)].speed = record::kSpeedRest;
  }
  moving.speed = record::kSpeedRest;
}

}  // namespace

void testShoreContact(Battle& battle, Point point) {
  CoastSegments all;
  const int points = std::clamp<int>(battle.rec.coastPointCount, 0, record::kMaxCoastPoints);
  for (int k = 1; k < points; ++k) all.first[static_cast<std::size_t>(all.count++)] = k;
  testShoreContact(battle, point, all);
}

CoastSegments coastWithinReach(const record::BattleRecord& rec, const MapBox& box) {
  CoastSegments within;
  listCoastWithinReach(rec, box, within);
  return within;
}

void listCoastWithinReach(const record::BattleRecord& rec, MapBox box, CoastSegments& within) {
  within.count = 0;
  const int points = std::clamp<int>(rec.coastPointCount, 0, record::kMaxCoastPoints);
  // A point p passes a segment's span test only if |a - p| < |a - b| (or a = b); the nearest p
  // of the box to a is the nearest test.
  const auto mayPass = [](int a, int b, int low, int high) {
    const int nearest = a < low ? low - a : a > high ? a - high : 0;
    return a == b || nearest < std::abs(a - b);
  };
  for (int k = 1; k < points; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (mayPass(rec.coastX[i], rec.coastX[i + 1], box.low.x, box.high.x) &&
        mayPass(rec.coastY[i], rec.coastY[i + 1], box.low.y, box.high.y)) {
      within.first[static_cast<std::size_t>(within.count++)] = k;
    }
  }
}

CoastBound coastBoundOf(const record::BattleRecord& rec) {
  const int points = std::clamp<int>(rec.coastPointCount, 0, record::kMaxCoastPoints);
  if (points < 2) return {};
  // A point p passes a segment's span test in an axis when |a - p| < |a - b|, that is
  // a - |a - b| < p < a + |a - b|; a segment along the axis passes every p.
  constexpr std::int32_t kEvery = 1 << 20;  // beyond any 16-bit coordinate
  const auto low = [](int a, int b) { return a == b ? -kEvery : a - std::abs(a - b) + 1; };
  const auto high = [](int a, int b) { return a == b ? kEvery : a + std::abs(a - b) - 1; };
  CoastBound bound{kEvery, -kEvery, kEvery, -kEvery};
  for (int k = 1; k < points; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const int ax = rec.coastX[i], bx = rec.coastX[i + 1];
    const int ay = rec.coastY[i], by = rec.coastY[i + 1];
    bound.lowX = std::min(bound.lowX, low(ax, bx));
    bound.highX = std::max(bound.highX, high(ax, bx));
    bound.lowY = std::min(bound.lowY, low(ay, by));
    bound.highY = std::max(bound.highY, high(ay, by));
  }
  return bound;
}

void testShoreContact(Battle& battle, Point point, const CoastSegments& segments) {
  const record::BattleRecord& rec = battle.rec;
  for (int n = 0; n < segments.count; ++n) {
    const auto i = static_cast<std::size_t>(segments.first[static_cast<std::size_t>(n)]);
    const Point a{rec.coastX[i], rec.coastY[i]};
    const Point b{rec.coastX[i + 1], rec.coastY[i + 1]};
    if (onSegment(point, a, b)) {
      battle.move.contactCode = kShoreContact;
      return;
    }
  }
}

void resolveContact(Battle& battle) {
  const int ship = battle.move.currentShip;
  if (!record::isShipNumber(ship)) return;
  if (battle.move.contactCode == kShoreContact) {
    runAground(battle, ship);
  } else if (battle.move.contactCode == kShipContact &&
             record::isShipNumber(battle.move.contactShip)) {
    touchShip(battle, ship, battle.move.contactShip);
  }
}

}  // namespace zod::battle
