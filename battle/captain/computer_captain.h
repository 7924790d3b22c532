#pragma once
// The computer captain: Sparta's orders at the start of every turn, after the score line.
// Every heading of every Spartan ship is weighed: enemies attract, nearby friends repel by how
// they point, map edges and coast points close by repel, reversing is heavily penalised. The
// best heading is taken (sometimes the runner-up) and the speed follows from its weight.

#include <cstdint>

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr std::int16_t kBaseWeight = -60;
inline constexpr std::int16_t kReversePenalty = -2000;
inline constexpr int kBackWaterThreshold = -400;
inline constexpr int kCruiseThreshold = 400;
inline constexpr int kRamThreshold = 750;

// The whole captain: score line, weighing of all six headings of every Spartan ship that can
// act, then (key events suspended) the speed and turn of each; the draws are made in the order
// the ships and rules come.
void planComputerOrders(Battle& battle);

// The score line on row 25.
void printScoreLine(Battle& battle);

// The captain's steps on their own, as planComputerOrders runs them.
// Every Spartan ship that can act starts each heading at kBaseWeight; every Spartan ship then
// gets kReversePenalty on the heading opposite its own.
void resetHeadingWeights(Battle& battle);
// Adds the contributions of the other ships, the map edges and the coast points to the weights
// of Spartan ship `ship` in battle.headingWeight.
void weighHeadings(Battle& battle, int ship);
// The speed and new heading of Spartan ship `ship` from its weights (key events suspended).
void decideOrders(Battle& battle, int ship);

}  // namespace zod::battle
