#pragma once
// The points ahead of a ship that movement, the contact tests and the turn clearance look at,
// and the pixel test that refuses a turn into another ship.

#include "battle/core/battle.h"
#include "battle/orders/heading_steps.h"

namespace zod::battle {

// Screen points (relative to the view origin) ahead of a ship for a heading.
struct Probes {
  Point step;  // one unit step ahead: where the ship's position goes next
  Point bow;   // ShipSize - 6 ahead, 4 lower for headings 5 and 6: the new bow point
};

// The probes of ship for heading (1..6, need not be the ship's own), from its position now.
// Single-precision trigonometry, each coordinate then rounded to the nearest integer.
Probes probePoints(Battle& battle, int ship, int heading);
// The offsets of heading for the ship's side, for the unit steps of one move. Inline: every move
// asks.
inline HeadingOffsets& headingOffsetsOf(Battle& battle, int ship, int heading) {
  HeadingSteps& steps =
      battle.headingStepsCache != nullptr ? *battle.headingStepsCache : battle.headingSteps;
  const int side = record::sideOfShip(ship);
  const int reach =
      battle.rec.sideAttribute[static_cast<std::size_t>(side)][record::Attribute::ShipSize] - 6;
  return steps.of(battle.rec, side, heading, reach);
}
// The probes of a ship at screen point (x, y), with its heading's offsets.
inline Probes probePoints(HeadingOffsets& offsets, int x, int y) {
  const AheadX ax = offsets.aheadX(x);
  const AheadY ay = offsets.aheadY(y);
  return {{ax.step, ay.step}, {ax.reach, ay.bow}};
}

// The screen point ShipSize - 6 beyond `from` along the offsets' heading: what leads a ship
// backing water.
inline Point sternLeadPoint(HeadingOffsets& offsets, Point from) {
  return {offsets.aheadX(from.x).reach, offsets.aheadY(from.y).reach};
}

// True when ship may take heading as far as the screen can tell: it lies outside the visible
// window, or neither probe for that heading reads a ship colour (1 or 2). Land (3) does not
// count; a probe off the screen reads as no colour. The ship's own sprite must be erased first.
bool turnIsClear(Battle& battle, int ship, int heading);

}  // namespace zod::battle
