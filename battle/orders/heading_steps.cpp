#include "battle/orders/heading_steps.h"

#include <bit>
#include <cmath>

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;

// A sum of a kept coordinate and an addend of at most 64 lies below 2^12 in size and keeps 24
// bits, so it is within 2^-12 of the exact sum, and the bow's second sum (4 more) within 2^-11.
// The exact sum's distance to the next whole number is the addend's: an addend further than
// that from a half rounds the same from every kept coordinate.
HeadingOffsets::Addend HeadingOffsets::addend(Single value) {
  const double exact = value.toDouble();
  if (!(std::abs(exact) <= 64)) return {value};
  const double whole = std::round(exact);
  if (std::abs(exact - whole) >= 0.5 - 1.0 / 1024) return {value};
  return {value, true, static_cast<int>(whole)};
}

std::int16_t HeadingOffsets::roundedSum(int from, Single value) {
  return numeric::roundTo16(Single::fromInt(from) + value);
}

HeadingOffsets::HeadingOffsets(Single angle, int heading, int reach)
    : lowered_(heading == 5 || heading == 6),  // the bow of a ship heading down is drawn lower
      keptX_(kKeptCount, {kUnknown, 0}),
      keptY_(kKeptCount, {kUnknown, 0, 0}),
      keptCount_(kKeptCount) {
  const numeric::SineCosine sc = numeric::sinCos(angle);
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  // A difference is the sum with the negated operand.
  stepX_ = addend(two * sc.cos);
  stepY_ = addend(-(two * sc.sin));
  reachX_ = addend(far * sc.cos);
  reachY_ = addend(-(far * sc.sin));
  uniformX_ = stepX_.uniform && reachX_.uniform;
  uniformY_ = stepY_.uniform && reachY_.uniform;
}

AheadX HeadingOffsets::workedOutX(int from) const {
  return computeX(from);
}

AheadY HeadingOffsets::workedOutY(int from) const {
  return computeY(from);
}

AheadY HeadingOffsets::computeYReachedBySum(int from) const {
  const Single reached = Single::fromInt(from) + reachY_.value;
  return {static_cast<std::int16_t>(sum(from, stepY_)), numeric::roundTo16(reached),
          numeric::roundTo16(lowered_ ? reached + Single::fromInt(4) : reached)};
}

HeadingOffsets& HeadingSteps::make(const record::BattleRecord& rec, int side, std::size_t h,
                                   int reach) {
  const float angle = rec.headingAngle[h];
  Entry& e = entry_[h][side == record::kSparta ? 1 : 0];
  // The angles are the set-up program's single-precision values, kept exactly in the record.
  e = {true, std::bit_cast<std::uint32_t>(angle), reach,
       HeadingOffsets(Single::fromFloat(angle), static_cast<int>(h), reach)};
  return e.offsets;
}

}  // namespace zod::battle
