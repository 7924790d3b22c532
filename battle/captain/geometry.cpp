#include "battle/captain/geometry.h"

#include <cstdlib>

#include "common/record/numeric.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

double clampedSquare(int difference) {
  const double d = static_cast<double>(difference);
  const double square = d * d;
  return square < 1 || square > 15000 ? 15000 : square;
}

}  // namespace

numeric::Single distanceBetween(int x1, int y1, int x2, int y2) {
  const std::int16_t sum = record::roundTo16(clampedSquare(x1 - x2) + clampedSquare(y1 - y2));
  return numeric::sqrt(numeric::Single::fromInt(sum));
}

Bearing bearingTo(int x1, int y1, int x2, int y2) {
  Bearing b;
  b.distance = std::abs(x1 - x2) > 500 || std::abs(y1 - y2) > 500 ? 500.0_sg
                                                                  : distanceBetween(x1, y1, x2, y2);
  const Single t = numeric::atan(Single::fromInt(x1 - x2) / (Single::fromInt(y1 - y2) + 0.0001_sg));
  const Single q = y2 <= y1 ? 1.0_sg : 3.0_sg;
  b.angle = q * 1.56976_sg + t;
  const int whole = b.angle.floorInt();
  b.heading = whole + 1;
  if (b.heading > 6) b.heading = 1;
  if (b.heading < 1) b.heading = 6;
  b.nextHeading = b.heading == 6 ? 1 : b.heading + 1;
  b.fraction = b.angle - Single::fromInt(whole);
  return b;
}

int headingDifference(int h, int shipHeading) {
  int d = shipHeading - h;
  if (d < 0) d += 6;
  if (d > 5) d -= 6;
  return d;
}

int headingDifferenceOfShip(const record::BattleRecord& record, int h, int ship) {
  const int heading =
      record::isShipNumber(ship) ? record.ships[static_cast<std::size_t>(ship)].heading : 0;
  return headingDifference(h, heading);
}

}  // namespace zod::battle
