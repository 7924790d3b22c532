#pragma once
// The last steps of set-up: the fixed tables, the fatigue rates and the deployment of both
// fleets into the battle record.

#include <array>
#include <cstdint>

#include "common/record/battle_record.h"

namespace zod::setup {

// Where and how the ships start, as the scenario file gives it.
struct StartPositions {
  std::array<std::int16_t, record::kSides> startHeading{};
  std::array<std::int16_t, record::kShipSlots> startX{};
  std::array<std::int16_t, record::kShipSlots> startY{};
};

// The difficulty multipliers of the side attributes: [side][difficulty 1..5].
using DifficultyFactors = std::array<std::array<float, 6>, record::kSides>;

// speedName, fateName, headingAngle and the sprite offsets; returns the difficulty factors.
DifficultyFactors loadFixedTables(record::BattleRecord& rec);

// Each base rate (back 10, rest 20, slow 15, moderate -15, ram -25) over speedOfPlay, rounded.
void fillFatigueRate(record::BattleRecord& rec);

// Fills the ship table from the side attributes and start positions: at most nine a side.
void deployShips(record::BattleRecord& rec, const StartPositions& start);

}  // namespace zod::setup
