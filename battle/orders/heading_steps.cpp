#include "battle/orders/heading_steps.h"

#include <bit>
#include <cmath>
#include <optional>

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;

namespace {
std::int16_t roundedSum(int from, Single addend) {
  return numeric::roundTo16(Single::fromInt(from) + addend);
}

// The whole number that the rounded sum of every kept coordinate and `addend` exceeds the
// coordinate by, when there is one. Such a sum lies below 2^12 in size and keeps 24 bits, so it
// is within 2^-11 of the exact sum, whose distance to the next whole number is the addend's:
// an addend further than that from a half rounds the same from everywhere.
std::optional<int> uniformDelta(Single addend) {
  const double exact = addend.toDouble();
  if (!(std::abs(exact) <= 64)) return std::nullopt;
  const double whole = std::round(exact);
  if (std::abs(exact - whole) >= 0.5 - 1.0 / 1024) return std::nullopt;
  return static_cast<int>(whole);
}
}  // namespace

HeadingOffsets::HeadingOffsets(Single angle, int heading, int reach)
    : lowered_(heading == 5 || heading == 6),  // the bow of a ship heading down is drawn lower
      keptX_(kKeptCount, {kUnknown, 0}),
      keptY_(kKeptCount, {kUnknown, 0, 0}),
      keptCount_(kKeptCount) {
  const numeric::SineCosine sc = numeric::sinCos(angle);
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  // A difference is the sum with the negated operand.
  stepX_ = two * sc.cos;
  stepY_ = -(two * sc.sin);
  reachX_ = far * sc.cos;
  reachY_ = -(far * sc.sin);
  const std::optional<int> dx = uniformDelta(stepX_);
  const std::optional<int> dy = uniformDelta(stepY_);
  stepsUniformly_ = dx.has_value() && dy.has_value();
  uniformStepX_ = dx.value_or(0);
  uniformStepY_ = dy.value_or(0);
}

AheadX HeadingOffsets::computeX(int from) const {
  return {roundedSum(from, stepX_), roundedSum(from, reachX_)};
}

AheadY HeadingOffsets::computeY(int from) const {
  const Single reached = Single::fromInt(from) + reachY_;
  return {roundedSum(from, stepY_), numeric::roundTo16(reached),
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
