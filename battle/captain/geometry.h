#pragma once
// Distance, bearing and heading difference, with the exact numbers (clamps and constants) that
// the contacts, the shore test and the computer captain depend on.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

// The heading and shares of bearingTo, for the weighing, which keeps the shares as floats: they
// hold them exactly.
struct BearingShares {
  float fraction = 0;      // the share of heading + 1
  float restFraction = 0;  // the share of heading
  int heading = 0;         // 1..6
};
BearingShares bearingSharesTo(int x1, int y1, int x2, int y2);

// Where bearingDistance finds the distance of two points: a cell of its table by the two
// differences, or kFarCell when either exceeds 500 (the distance is then exactly 500). A cell
// stands for one distance, so values worked out from the distance alone can be kept by cell.
namespace distance_table {
// A difference as the distance sees it: its square below 1 or above 15000 counts as 15000, which
// is what 123 gives (122 squared is 14884, 123 squared the first beyond).
inline constexpr int kFarStep = 123;
constexpr int stepOf(int difference) {
  const std::int64_t d = difference < 0 ? -std::int64_t{difference} : difference;
  return d == 0 || d >= kFarStep ? kFarStep : static_cast<int>(d);
}
// A step's clamped square.
constexpr std::int32_t squareOfStep(int step) {
  return step == kFarStep ? 15000 : step * step;
}
}  // namespace distance_table

inline constexpr int kDistanceCells = distance_table::kFarStep * distance_table::kFarStep;
inline constexpr int kFarCell = kDistanceCells;

namespace distance_table {
// Every distance by its cell, worked out while compiling.
extern const std::array<numeric::Single, kDistanceCells + 1> kByCell;

// The differences within the table's reach, -kReach..kReach; beyond either the distance is 500.
inline constexpr int kReach = 500;
// What each difference adds to its cell, as the first (a row of the table) or the second (a
// column), by the difference + kReach: looked up, since the captain asks for a cell for every
// pair of ships each turn.
inline constexpr auto kRowOf = [] {
  std::array<std::int16_t, 2 * kReach + 1> rows{};
  for (int d = -kReach; d <= kReach; ++d) {
    rows[static_cast<std::size_t>(d + kReach)] =
        static_cast<std::int16_t>((stepOf(d) - 1) * kFarStep);
  }
  return rows;
}();
inline constexpr auto kColumnOf = [] {
  std::array<std::uint8_t, 2 * kReach + 1> columns{};
  for (int d = -kReach; d <= kReach; ++d) {
    columns[static_cast<std::size_t>(d + kReach)] = static_cast<std::uint8_t>(stepOf(d) - 1);
  }
  return columns;
}();
}  // namespace distance_table

inline int distanceCell(int x1, int y1, int x2, int y2) {
  using distance_table::kReach;
  // Unsigned, so that one comparison rules out differences beyond the reach either way.
  const auto row = static_cast<unsigned>(x1 - x2 + kReach);
  const auto column = static_cast<unsigned>(y1 - y2 + kReach);
  if (row > 2 * kReach || column > 2 * kReach) return kFarCell;
  return distance_table::kRowOf[row] + distance_table::kColumnOf[column];
}
inline numeric::Single distanceOfCell(int cell) {
  return distance_table::kByCell[static_cast<std::size_t>(cell)];
}

// Whether bearingDistance(x1, y1, x2, y2) > range, without its table: for the points of the
// shore and map edges, most of them out of range. Below the reach the distance is the cut-off
// root of the clamped squares' sum (at most 30000); the root of a whole number above range^2
// exceeds range by more than the cut takes away, and that of one not above it does not.
inline bool beyondRange(int x1, int y1, int x2, int y2, int range) {
  if (range < 0) return true;
  if (std::abs(x1 - x2) > distance_table::kReach || std::abs(y1 - y2) > distance_table::kReach) {
    return range < 500;
  }
  using distance_table::squareOfStep;
  using distance_table::stepOf;
  return std::int64_t{squareOfStep(stepOf(x1 - x2))} + squareOfStep(stepOf(y1 - y2)) >
         std::int64_t{range} * range;
}

// The bearing's tangent, fromInt(across) / (fromInt(along) + 0.0001) in single precision: the
// real of the quotient bearingTo hands the arc tangent as a double, for its test to try against
// the division.
numeric::Single bearingSlope(int across, int along);

// Whether a quotient the double gives, rounded to a float, is the one the interpreter's division
// gives. That division takes its last quotient bits against a divisor cut off bit by bit, so it
// may round otherwise than the exact quotient only when that lies near halfway between two floats:
// from 442/1024 of a last place to 518/1024 for the operands the bearing and the distance
// weights divide (their committed tests try every one); 440 to 520 are taken. The top ten of the 29
// bits a double has beyond a float's mantissa tell where in the last place it lies.
inline bool roundsLikeTheSteps(double quotient) {
  const auto beyond = static_cast<int>(std::bit_cast<std::uint64_t>(quotient) >> 19 & 1023);
  return beyond < 440 || beyond >= 520;
}

// How many heading steps (0..5) the heading shipHeading lies counter-clockwise from h.
constexpr int headingDifference(int h, int shipHeading) {
  int d = shipHeading - h;
  if (d < 0) d += 6;
  if (d > 5) d -= 6;
  return d;
}

}  // namespace zod::battle
