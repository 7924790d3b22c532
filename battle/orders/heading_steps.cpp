#include "battle/orders/heading_steps.h"

#include <bit>

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;

namespace {
constexpr std::size_t kOffsetKinds = 5;
}  // namespace

HeadingOffsets::HeadingOffsets(Single angle, int heading, int reach)
    : kept_(kOffsetKinds * kKeptCount, kUnknown), keptCount_(kKeptCount) {
  const numeric::SineCosine sc = numeric::sinCos(angle);
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  // A difference is the sum with the negated operand, so every kind is one addition: a table
  // instead of a switch, whose jumps the processor could not foresee.
  addend_ = {two * sc.cos, -(two * sc.sin), far * sc.cos, -(far * sc.sin), -(far * sc.sin)};
  // The bow of a ship heading down the screen is drawn 4 lower (headings 5 and 6).
  lowered_ = heading == 5 || heading == 6;
}

std::int16_t HeadingOffsets::compute(Offset kind, int from) const {
  const Single ahead = Single::fromInt(from) + addend_[static_cast<std::size_t>(kind)];
  // Adding nothing for the other headings would leave the value as it is.
  if (kind == Offset::BowY && lowered_) return numeric::roundTo16(ahead + Single::fromInt(4));
  return numeric::roundTo16(ahead);
}

HeadingOffsets& HeadingSteps::of(const record::BattleRecord& rec, int side, int heading,
                                 int reach) {
  const std::size_t h = headingIndex(heading);
  const float angle = rec.headingAngle[h];
  const auto angleBits = std::bit_cast<std::uint32_t>(angle);
  // Sides whose ships have one size share their offsets.
  std::array<Entry, 2>& entries = entry_[h];
  for (Entry& e : entries) {
    if (e.known && e.angleBits == angleBits && e.reach == reach) return e.offsets;
  }
  Entry& e = entries[side == record::kSparta ? 1 : 0];
  // The angles are the set-up program's single-precision values, kept exactly in the record.
  e = {true, angleBits, reach,
       HeadingOffsets(Single::fromFloat(angle), static_cast<int>(h), reach)};
  return e.offsets;
}

}  // namespace zod::battle
