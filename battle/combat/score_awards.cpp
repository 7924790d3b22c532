#include "battle/combat/score_awards.h"

#include "common/record/numeric.h"

namespace zod::battle {

std::int16_t scaledPoints(const record::BattleRecord& record, int points) {
  const float speedFactor = static_cast<float>(record.speedOfPlay) / 20.0f + 1.0f;
  const float difficultyFactor = static_cast<float>(record.difficulty) / 20.0f + 1.0f;
  return record::roundTo16(static_cast<float>(points) * speedFactor * difficultyFactor);
}

void awardPoints(record::BattleRecord& record, int points, AwardMode mode, int ship) {
  const int shipSide = record::sideOfShip(ship);
  const int side = mode == AwardMode::ToShipSide ? shipSide : record::opposingSide(shipSide);
  std::int16_t& score = record.sideScore[static_cast<std::size_t>(side)];
  score = record::saturate16(static_cast<long long>(score) + scaledPoints(record, points));
}

int basePointsForLoss(const record::BattleRecord& record, LossEvent event, int lostShip) {
  const int side = record::sideOfShip(lostShip);
  const float strength = static_cast<float>(
      record.sideAttribute[static_cast<std::size_t>(side)][record::Attribute::Strength]);
  switch (event) {
    case LossEvent::CapturedByBoarding:
    case LossEvent::SunkByRam:
    case LossEvent::SankTakingWater:
      return static_cast<int>(strength);
    case LossEvent::LeftMap:
      return record::roundToInt(0.35f * strength);
    case LossEvent::RanAground: {
      const int base = record::roundToInt(0.5f * strength);
      return side == record::kAthens ? 2 * base : base;
    }
    case LossEvent::Surrendered:
      return record::roundToInt(1.5f * strength);
  }
  return 0;
}

}  // namespace zod::battle
