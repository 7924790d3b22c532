#include "battle/captain/geometry.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

using distance_table::kFarStep;
using distance_table::squareOfStep;
using distance_table::stepOf;

// The largest integer not above the square root of v, from a first guess at least as large.
constexpr std::uint64_t integerRoot(std::uint64_t v, std::uint64_t guess) {
  for (;;) {
    const std::uint64_t next = (guess + v / guess) / 2;
    if (next >= guess) return guess;
    guess = next;
  }
}

// SQR of a whole number from 2 to 30000 as the interpreter gives it: the double-precision root
// with its mantissa cut off to 23 bits. The root of a whole number is never so close below a
// 24-bit value that rounding it to double precision would cross it, so the root cut off exactly
// gives the same bits; 2^23 times the root has at least 24 bits.
constexpr Single rootOf(std::int32_t n) {
  const auto whole = static_cast<std::uint64_t>(n);
  const std::uint64_t wholeRoot = integerRoot(whole, whole);
  const std::uint64_t scaled = integerRoot(whole << 46, (wholeRoot + 1) << 23);
  const int width = std::bit_width(scaled);
  const std::uint64_t mantissa = scaled >> (width - 24) & ~std::uint64_t{1};
  return Single::fromBits(static_cast<std::uint32_t>(width + 105) << 24 |
                          static_cast<std::uint32_t>(mantissa & 0x7FFFFF));
}

// Every distance there is, by the steps of the two differences, worked out while compiling (each
// pair once, for its mirror is the same) and laid out by cell below.
constexpr auto kDistanceByStep = [] {
  std::array<std::array<Single, kFarStep>, kFarStep> distances{};
  for (std::size_t x = 0; x < kFarStep; ++x) {
    for (std::size_t y = 0; y <= x; ++y) {
      distances[x][y] =
          rootOf(squareOfStep(static_cast<int>(x) + 1) + squareOfStep(static_cast<int>(y) + 1));
      distances[y][x] = distances[x][y];
    }
  }
  return distances;
}();

// The divisor of the bearing's arc tangent, fromInt(d) + 0.0001, for the differences a map gives,
// worked out while compiling.
constexpr int kLargestTabledDifference = 1023;
constexpr auto kNudgedDifference = [] {
  std::array<Single, 2 * kLargestTabledDifference + 1> values{};
  for (int d = -kLargestTabledDifference; d <= kLargestTabledDifference; ++d) {
    values[static_cast<std::size_t>(d + kLargestTabledDifference)] = Single::fromInt(d) + 0.0001_sg;
  }
  return values;
}();
// The same divisors as the doubles that hold them, for the quotient in double precision.
constexpr auto kNudgedValue = [] {
  std::array<double, kNudgedDifference.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = kNudgedDifference[i].toDouble();
  return values;
}();
Single nudged(int difference) {
  if (std::abs(difference) > kLargestTabledDifference) {
    return Single::fromInt(difference) + 0.0001_sg;
  }
  return kNudgedDifference[static_cast<std::size_t>(difference + kLargestTabledDifference)];
}

// The quarter turn times 1 (the target above) or 3 (below), worked out once.
constexpr Single kAboveTurn = 1.0_sg * 1.56976_sg;
constexpr Single kBelowTurn = 3.0_sg * 1.56976_sg;

// The bearing's tangent as the double that holds bearingSlope's quotient, which the arc tangent
// takes as it is. Every such quotient, from 2^-31 to 2^45 in size, is a float's normal value, so
// the float of the double's quotient is the quotient itself wherever it rounds alike.
double slopeValue(int across, int along) {
  const bool tabled =
      std::abs(across) <= kLargestTabledDifference && std::abs(along) <= kLargestTabledDifference;
  if (!tabled) return (Single::fromInt(across) / nudged(along)).toDouble();
  if (across == 0) return 0;
  const auto row = static_cast<std::size_t>(along + kLargestTabledDifference);
  const double exact = across / kNudgedValue[row];
  if (!roundsLikeTheSteps(exact)) {
    return (Single::fromInt(across) / kNudgedDifference[row]).toDouble();
  }
  return static_cast<float>(exact);
}

// The turn + ATN(slope), counter-clockwise from east.
Single angleTo(int x1, int y1, int x2, int y2) {
  return Single::plusFunctionResult(y2 <= y1 ? kAboveTurn : kBelowTurn,
                                    std::atan(slopeValue(x1 - x2, y1 - y2)));
}

// The headings and shares of an angle.
Bearing bearingAt(Single angle, Single distance) {
  Bearing b;
  b.distance = distance;
  b.angle = angle;
  const int whole = b.angle.floorInt();
  b.heading = whole + 1;
  if (b.heading > 6) b.heading = 1;
  if (b.heading < 1) b.heading = 6;
  b.nextHeading = b.heading == 6 ? 1 : b.heading + 1;
  // From 1 up the subtraction is exact, so the fraction is the angle's own bits; from 0 to 1 it
  // takes nothing away.
  b.fraction = whole >= 1   ? b.angle.fractionalPart()
               : whole == 0 ? b.angle
                            : b.angle - Single::fromInt(whole);
  // A fraction of an angle from 1 up, or an angle from one half to 1, lies on the steps of 2^-24
  // that the quick complement takes.
  const bool fine = whole >= 1 || (whole == 0 && b.fraction >= 0.5_sg);
  b.restFraction = fine ? b.fraction.oneMinusFineFraction() : 1.0_sg - b.fraction;
  return b;
}

}  // namespace

numeric::Single distanceBetween(int x1, int y1, int x2, int y2) {
  return distanceOfCell((stepOf(x1 - x2) - 1) * kFarStep + stepOf(y1 - y2) - 1);
}

constinit const std::array<Single, kDistanceCells + 1> distance_table::kByCell = [] {
  std::array<Single, kDistanceCells + 1> distances{};
  for (std::size_t cell = 0; cell < kDistanceCells; ++cell) {
    distances[cell] = kDistanceByStep[cell / kFarStep][cell % kFarStep];
  }
  distances[kFarCell] = 500.0_sg;
  return distances;
}();

numeric::Single bearingDistance(int x1, int y1, int x2, int y2) {
  return distanceOfCell(distanceCell(x1, y1, x2, y2));
}

Bearing bearingTo(int x1, int y1, int x2, int y2) {
  return bearingTo(x1, y1, x2, y2, bearingDistance(x1, y1, x2, y2));
}

numeric::Single bearingSlope(int across, int along) {
  return Single::fromFloat(static_cast<float>(slopeValue(across, along)));
}

BearingShares bearingSharesTo(int x1, int y1, int x2, int y2) {
  const Single angle = angleTo(x1, y1, x2, y2);
  // From one half up the angle lies on steps of 2^-24 at least, and below 8 the fraction beside
  // its whole part and the fraction's complement are then exact differences of floats: the same
  // values the steps give, held as floats.
  const float value = angle.toFloat();
  if (value >= 0.5F) {
    const auto whole = static_cast<int>(value);
    const float fraction = value - static_cast<float>(whole);
    return {fraction, 1.0F - fraction, whole == 6 ? 1 : whole + 1};
  }
  const Bearing b = bearingAt(angle, Single());
  return {b.fraction.toFloat(), b.restFraction.toFloat(), b.heading};
}

Bearing bearingTo(int x1, int y1, int x2, int y2, numeric::Single distance) {
  return bearingAt(angleTo(x1, y1, x2, y2), distance);
}

}  // namespace zod::battle
