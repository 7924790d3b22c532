#pragma once
// The player's orders, given with the cursor keys while the ships move. Every order costs
// command points; the movement phase gives them back after each movement step.

#include <cstdint>

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr int kTurnCost = 2;
inline constexpr int kSpeedUpCost = 2;
inline constexpr int kSlowDownCost = 1;

// Cursor left (+1, counter-clockwise) or right (-1): "Turn which ship?".
void giveTurnOrder(Battle& battle, int direction);
// Cursor up (+1) or down (-1): "Increase/Decrease speed, which ship?".
void giveSpeedOrder(Battle& battle, int change);

// Charges cost command points to ship, or, when it has fewer, says so, pauses and sets ship to 0.
// Points are never partly spent.
void spendCommandPoints(Battle& battle, std::int16_t& ship, int cost);

// Right after ship's heading was changed from savedHeading: returns true when the turn stands.
// A turn into another ship's pixels is refused: the heading goes back and orderCost is refunded,
// and for an Athenian ship a message and a tone say so.
bool testTurnClearance(Battle& battle, int ship, std::int16_t savedHeading, int orderCost);

}  // namespace zod::battle
