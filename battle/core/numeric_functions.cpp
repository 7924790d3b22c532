/*
 * Takes a random share off a value, with the draw passed in or made here.
 */
#include "battle/core/numeric_functions.h"

#include "common/numeric/rounding.h"

namespace zod::battle {

std::int16_t randomLossWithDraw(int v, int d, float r) {
  if (d == 0) return numeric::saturate16(v);
  using numeric::Single;
  using namespace numeric::literals;
  const Single value = Single::fromInt(v);
  // With v 50, d 10, r 0.5: 50 * 0.15 = 7.5, loss 7, leaving 43.
  const int loss = (value * (Single::fromFloat(r) / Single::fromInt(d) + 0.1_sg)).floorInt();
  return numeric::roundTo16(value - Single::fromInt(loss));
}

std::int16_t randomLoss(int v, int d, BattleRandom& random) {
  // Drawn even when d is 0, so the generator advances alike either way.
  const float r = random.draw();
  return randomLossWithDraw(v, d, r);
}

}  // namespace zod::battle
