#include "battle/orders/heading_steps.h"

#include <bit>

namespace zod::battle {

const HeadingStep& HeadingSteps::of(const record::BattleRecord& rec, int side, int heading,
                                    int reach) {
  const std::size_t h = headingIndex(heading);
  const float angle = rec.headingAngle[h];
  const auto angleBits = std::bit_cast<std::uint32_t>(angle);
  Entry& e = entry_[side == record::kSparta ? record::kSparta : record::kAthens][h];
  if (e.known && e.angleBits == angleBits && e.reach == reach) return e.step;
  using numeric::Single;
  // The angles are the set-up program's single-precision values, kept exactly in the record.
  const numeric::SineCosine sc = numeric::sinCos(Single::fromFloat(angle));
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  e = {true,
       angleBits,
       reach,
       {sc.cos, sc.sin, two * sc.cos, two * sc.sin, far * sc.cos, far * sc.sin}};
  return e.step;
}

}  // namespace zod::battle
