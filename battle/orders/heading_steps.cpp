#include "battle/orders/heading_steps.h"

#include <bit>

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;

namespace {
std::int16_t roundedSum(int from, Single addend) {
  return numeric::roundTo16(Single::fromInt(from) + addend);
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
