#include "battle/core/numeric_functions.h"

#include <cmath>

#include "common/record/numeric.h"

namespace zod::battle {

int isOffMap(const record::BattleRecord& record, int x, int y) {
  return -((x < 1) + (x > record.mapWidth) + (y < 1) + (y > record.mapHeight));
}

int isOffScreen(const record::BattleRecord& record, int x, int y) {
  const int sx = x - record.viewX;
  const int sy = y - record.viewY;
  return -((sx < 5) + (sx > 305) + (sy < 5) + (sy > 185));
}

std::int16_t randomLossWithDraw(int v, int d, float r) {
  if (d == 0) return record::saturate16(v);
  const float value = static_cast<float>(v);
  const float loss = std::floor(value * (r / static_cast<float>(d) + 0.1f));
  return record::roundTo16(value - loss);
}

std::int16_t randomLoss(int v, int d, BattleRandom& random) {
  const float r = random.draw();
  return randomLossWithDraw(v, d, r);
}

}  // namespace zod::battle
