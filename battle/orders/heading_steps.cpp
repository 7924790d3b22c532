#include "battle/orders/heading_steps.h"

#include <bit>

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;

namespace {
constexpr std::size_t kOffsetKinds = 5;
}  // namespace

HeadingOffsets::HeadingOffsets(Single angle, int heading, int reach)
    : lowered_(heading == 5 || heading == 6), kept_(kOffsetKinds * kKeptCount, kUnknown) {
  const numeric::SineCosine sc = numeric::sinCos(angle);
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  twoCos_ = two * sc.cos;
  twoSin_ = two * sc.sin;
  reachCos_ = far * sc.cos;
  reachSin_ = far * sc.sin;
}

std::int16_t HeadingOffsets::compute(Offset kind, int from) const {
  const Single s = Single::fromInt(from);
  switch (kind) {
    case Offset::StepX:
      return numeric::roundTo16(s + twoCos_);
    case Offset::StepY:
      return numeric::roundTo16(s - twoSin_);
    case Offset::ReachX:
      return numeric::roundTo16(s + reachCos_);
    case Offset::ReachY:
      return numeric::roundTo16(s - reachSin_);
    case Offset::BowY:
      // Adding nothing for the other headings would leave the value as it is.
      return numeric::roundTo16(lowered_ ? s - reachSin_ + Single::fromInt(4) : s - reachSin_);
  }
  return 0;
}

std::int16_t HeadingOffsets::at(Offset kind, int from) {
  const int i = from - kFirstKept;
  if (i < 0 || i >= kKeptCount || kept_.empty()) return compute(kind, from);
  std::int32_t& kept =
      kept_[static_cast<std::size_t>(kind) * kKeptCount + static_cast<std::size_t>(i)];
  if (kept == kUnknown) kept = compute(kind, from);
  return static_cast<std::int16_t>(kept);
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
