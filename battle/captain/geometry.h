#pragma once
// Distance, bearing and heading difference, with the exact numbers (clamps and constants) that
// the contacts, the shore test and the computer captain depend on.

#include "common/numeric/single.h"
#include "common/record/battle_record.h"

namespace zod::battle {

// The clamped distance of two map points, 1.414..173.21. Each squared difference below 1 or above
// 15000 counts as 15000 (so identical points are far apart), the sum is stored as a 16-bit
// integer, and its root is taken in single precision.
numeric::Single distanceBetween(int x1, int y1, int x2, int y2);

struct Bearing {
  numeric::Single distance;  // distanceBetween, or exactly 500 when either difference exceeds 500
  numeric::Single angle;     // radians, counter-clockwise from east with y up
  int heading = 0;           // 1..6: the one-radian sector the angle lies in
  int nextHeading = 0;       // 1..6: heading + 1
  numeric::Single fraction;  // the angle's fractional part, the share of nextHeading
  numeric::Single restFraction;  // 1 - fraction, the share of heading
};

// Distance and direction from (x1, y1) to (x2, y2), in single precision. The quarter turn is
// 1.56976, not pi/2, so a target due east lies at about -0.001 (heading 6).
Bearing bearingTo(int x1, int y1, int x2, int y2);
// The distance of bearingTo alone, and bearingTo given that distance: for callers that need no
// direction once the distance rules a point out.
numeric::Single bearingDistance(int x1, int y1, int x2, int y2);
Bearing bearingTo(int x1, int y1, int x2, int y2, numeric::Single distance);

// Where bearingDistance finds the distance of two points: a cell of its table by the two
// differences, or kFarCell when either exceeds 500 (the distance is then exactly 500). A cell
// stands for one distance, so values worked out from the distance alone can be kept by cell.
inline constexpr int kDistanceCells = 123 * 123;
inline constexpr int kFarCell = kDistanceCells;
int distanceCell(int x1, int y1, int x2, int y2);
numeric::Single distanceOfCell(int cell);

// The bearing's tangent, fromInt(across) / (fromInt(along) + 0.0001) in single precision.
numeric::Single bearingSlope(int across, int along);

// How many heading steps (0..5) the heading shipHeading lies counter-clockwise from h.
int headingDifference(int h, int shipHeading);

}  // namespace zod::battle
