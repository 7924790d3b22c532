#pragma once
// The small numeric functions every part of the battle uses. Truth values follow the BASIC
// convention: the off-map and off-screen tests give minus the number of conditions that hold,
// so 0 means false and any other value true.

#include <cstdint>

#include "battle/core/battle_random.h"
#include "common/record/battle_record.h"

namespace zod::battle {

constexpr int maxOf(int a, int b) {
  return b < a ? a : b;
}
constexpr int minOf(int a, int b) {
  return b > a ? a : b;
}

// Minus the count of: x < 1, x > mapWidth, y < 1, y > mapHeight. Inline, as the two tests below
// are asked for every ship many times a turn.
inline int isOffMap(const record::BattleRecord& record, int x, int y) {
  return -((x < 1) + (x > record.mapWidth) + (y < 1) + (y > record.mapHeight));
}

// The part of the tactical map that is safe to draw on, from the view's corner.
inline constexpr int kSafeLeft = 5;
inline constexpr int kSafeRight = 305;
inline constexpr int kSafeTop = 5;
inline constexpr int kSafeBottom = 185;

// Minus the count of: x - viewX < 5, x - viewX > 305, y - viewY < 5, y - viewY > 185 (outside
// the part of the tactical map that is safe to draw on).
inline int isOffScreen(const record::BattleRecord& record, int x, int y) {
  const int sx = x - record.viewX;
  const int sy = y - record.viewY;
  return -((sx < kSafeLeft) + (sx > kSafeRight) + (sy < kSafeTop) + (sy > kSafeBottom));
}
// isOffScreen(record, x, y) == 0, as one unsigned comparison a coordinate (the differences
// below the margin wrap round to large values): the ship numbers ask it of every ship at every
// movement step.
inline bool isOnScreen(const record::BattleRecord& record, int x, int y) {
  const auto sx = static_cast<unsigned>(x - record.viewX);
  const auto sy = static_cast<unsigned>(y - record.viewY);
  return sx - kSafeLeft <= unsigned{kSafeRight - kSafeLeft} &&
         sy - kSafeTop <= unsigned{kSafeBottom - kSafeTop};
}

// v - floor(v * (r / d + 0.1)) in single precision, rounded, with r one fresh draw: with d = 10
// the value loses 10% to 20% of itself, rounded down in the loss. d = 0 leaves v as it is.
std::int16_t randomLoss(int v, int d, BattleRandom& random);
// The same with the draw given.
std::int16_t randomLossWithDraw(int v, int d, float r);

}  // namespace zod::battle
