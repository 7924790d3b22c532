#pragma once
// Points for lost ships. Every award goes through awardPoints, which scales the base value by the
// speed of play and the difficulty and credits one side.

#include <cstdint>

#include "common/record/battle_record.h"

namespace zod::battle {

enum class AwardMode { ToShipSide = 1, ToOpposingSide = 2 };

// points x (speedOfPlay / 20 + 1) x (difficulty / 20 + 1), left to right in single precision and
// rounded once; added to the side of ship (ToShipSide) or to the other side. The score saturates.
void awardPoints(record::BattleRecord& record, int points, AwardMode mode, int ship);

// The scaled value awardPoints adds.
std::int16_t scaledPoints(const record::BattleRecord& record, int points);

// How a ship was lost, for its base value.
enum class LossEvent {
  CapturedByBoarding,
  SunkByRam,
  SankTakingWater,
  LeftMap,
  RanAground,
  Surrendered
};

// The base points of a loss of ship, from the Strength of the lost ship's side: the full value
// for a capture or a sinking, 35% for leaving the map, half for running aground (doubled for an
// Athenian ship), one and a half for each ship given up by surrender.
int basePointsForLoss(const record::BattleRecord& record, LossEvent event, int lostShip);

}  // namespace zod::battle
