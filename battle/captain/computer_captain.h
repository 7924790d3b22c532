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
// the ships and rules come. With battle.autopilot the same captain then commands Athens (see
// planSideOrders), after all of Sparta's draws of the turn.
void planComputerOrders(Battle& battle);

// The captain's orders for one side's ships, without the score line. For Athens (the autopilot)
// the rules are Sparta's mirrored: Sparta's ships are the enemies and Athens' the friends, with
// the same weights, thresholds, ranges and draws; like the computer's ships, Athens' turn by
// any number of steps at once and pay no command points.
void planSideOrders(Battle& battle, int side);

// The score line on row 25.
void printScoreLine(Battle& battle);

// The captain's steps on their own, as planComputerOrders runs them.
// Every ship of the side that can act starts each heading at kBaseWeight; every ship of the side
// then gets kReversePenalty on the heading opposite its own.
void resetHeadingWeights(Battle& battle, int side = record::kSparta);
// Adds the contributions of the other ships, the map edges and the coast points to the weights
// of ship `ship` in battle.headingWeight; the ship's side decides who is an enemy.
void weighHeadings(Battle& battle, int ship);
// The speed and new heading of ship `ship` from its weights (key events suspended).
void decideOrders(Battle& battle, int ship);

}  // namespace zod::battle
