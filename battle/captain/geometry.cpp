#include "battle/captain/geometry.h"

#include <cmath>
#include <cstdlib>

#include "common/record/numeric.h"

namespace zod::battle {
namespace {

double clampedSquare(int difference) {
  const double d = static_cast<double>(difference);
  const double square = d * d;
  return square < 1 || square > 15000 ? 15000 : square;
}

}  // namespace

float distanceBetween(int x1, int y1, int x2, int y2) {
  const std::int16_t sum = record::roundTo16(clampedSquare(x1 - x2) + clampedSquare(y1 - y2));
  return std::sqrt(static_cast<float>(sum));
}

Bearing bearingTo(int x1, int y1, int x2, int y2) {
  Bearing b;
  b.distance =
      std::abs(x1 - x2) > 500 || std::abs(y1 - y2) > 500 ? 500.0f : distanceBetween(x1, y1, x2, y2);
  const float t = std::atan(static_cast<float>(x1 - x2) / (static_cast<float>(y1 - y2) + 0.0001f));
  const float q = y2 <= y1 ? 1.0f : 3.0f;
  b.angle = q * 1.56976f + t;
  const float whole = std::floor(b.angle);
  b.heading = static_cast<int>(whole) + 1;
  if (b.heading > 6) b.heading = 1;
  if (b.heading < 1) b.heading = 6;
  b.nextHeading = b.heading == 6 ? 1 : b.heading + 1;
  b.fraction = b.angle - whole;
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
