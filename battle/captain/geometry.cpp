#include "battle/captain/geometry.h"

#include <cstdint>
#include <cstdlib>

#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

// Squares of whole differences are whole, so the sum needs no rounding; at most 30000, it fits
// the 16-bit field as it is.
std::int32_t clampedSquare(int difference) {
  const std::int64_t d = difference;
  const std::int64_t square = d * d;
  return square < 1 || square > 15000 ? 15000 : static_cast<std::int32_t>(square);
}

// The quarter turn times 1 (the target above) or 3 (below), worked out once.
constexpr Single kAboveTurn = 1.0_sg * 1.56976_sg;
constexpr Single kBelowTurn = 3.0_sg * 1.56976_sg;

}  // namespace

numeric::Single distanceBetween(int x1, int y1, int x2, int y2) {
  const std::int32_t sum = clampedSquare(x1 - x2) + clampedSquare(y1 - y2);
  return numeric::sqrt(numeric::Single::fromInt(sum));
}

numeric::Single bearingDistance(int x1, int y1, int x2, int y2) {
  return std::abs(x1 - x2) > 500 || std::abs(y1 - y2) > 500 ? 500.0_sg
                                                            : distanceBetween(x1, y1, x2, y2);
}

Bearing bearingTo(int x1, int y1, int x2, int y2) {
  return bearingTo(x1, y1, x2, y2, bearingDistance(x1, y1, x2, y2));
}

Bearing bearingTo(int x1, int y1, int x2, int y2, numeric::Single distance) {
  Bearing b;
  b.distance = distance;
  const Single t = numeric::atan(Single::fromInt(x1 - x2) / (Single::fromInt(y1 - y2) + 0.0001_sg));
  b.angle = (y2 <= y1 ? kAboveTurn : kBelowTurn) + t;
  const int whole = b.angle.floorInt();
  b.heading = whole + 1;
  if (b.heading > 6) b.heading = 1;
  if (b.heading < 1) b.heading = 6;
  b.nextHeading = b.heading == 6 ? 1 : b.heading + 1;
  b.fraction = b.angle - Single::fromInt(whole);
  b.restFraction = 1.0_sg - b.fraction;
  return b;
}

int headingDifference(int h, int shipHeading) {
  int d = shipHeading - h;
  if (d < 0) d += 6;
  if (d > 5) d -= 6;
  return d;
}

}  // namespace zod::battle
