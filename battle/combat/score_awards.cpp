/*
 * Turns a ship's loss into score: the kind of loss picks a share of the losing side's full
 * strength value, and the award scales that share before crediting one side.
 */
#include "battle/combat/score_awards.h"

#include "common/numeric/rounding.h"

namespace zod::battle {

using numeric::Single;
using namespace numeric::literals;

std::int16_t scaledPoints(const record::BattleRecord& record, int points) {
  // At speed 5 and difficulty 4, 100 points become 100 x 1.25 x 1.2 = 150.
  const Single speedFactor = Single::fromInt(record.speedOfPlay) / 20.0_sg + 1.0_sg;
  const Single difficultyFactor = Single::fromInt(record.difficulty) / 20.0_sg + 1.0_sg;
  return numeric::roundTo16(Single::fromInt(points) * speedFactor * difficultyFactor);
}

void awardPoints(record::BattleRecord& record, int points, AwardMode mode, int ship) {
  const int shipSide = record::sideOfShip(ship);
  // With ToShipSide the ship passed is the winner's, as after a ram; with ToOpposingSide it is the
  // lost one, as in recovery.
  const int side = mode == AwardMode::ToShipSide ? shipSide : record::opposingSide(shipSide);
  std::int16_t& score = record.sideScore[static_cast<std::size_t>(side)];
  score = numeric::saturate16(static_cast<long long>(score) + scaledPoints(record, points));
}

int basePointsForLoss(const record::BattleRecord& record, LossEvent event, int lostShip) {
  const int side = record::sideOfShip(lostShip);
  const Single strength = Single::fromInt(
      record.sideAttribute[static_cast<std::size_t>(side)][record::Attribute::Strength]);
  switch (event) {
    case LossEvent::CapturedByBoarding:
    case LossEvent::SunkByRam:
    case LossEvent::SankTakingWater:
      return strength.toInt();
    case LossEvent::LeftMap:
      return (0.35_sg * strength).toInt();
    case LossEvent::RanAground: {
      const int base = (0.5_sg * strength).toInt();
      // The half is made whole before doubling, so an odd strength value does not come back
      // exactly.
      return side == record::kAthens ? 2 * base : base;
    }
    case LossEvent::Surrendered:
      return (1.5_sg * strength).toInt();
  }
  return 0;
}

}  // namespace zod::battle
