/*
 * Fills the parts of the battle record that come from constants rather than from a scenario file,
 * then places both fleets. The heading angles must be loaded before the ships are deployed,
 * because each bow position is worked out from them. The fatigue rates depend on the speed of
 * play, so they have to be filled again whenever it changes.
 */
#include "setup/deployment.h"

#include "common/numeric/rounding.h"

namespace zod::setup {

using numeric::Single;
using namespace numeric::literals;

using record::Attribute;

DifficultyFactors loadFixedTables(record::BattleRecord& rec) {
  for (std::size_t i = 0; i < record::kSpeeds; ++i) rec.speedName[i] = record::kSpeedWords[i];
  for (std::size_t i = 2; i < record::kFates; ++i) rec.fateName[i] = record::kFateWords[i];
  static constexpr std::int16_t kOffsetX[] = {0, -7, -6, -6, -13, -4, -4};
  static constexpr std::int16_t kOffsetY[] = {0, -7, -9, -8, -7, -8, -4};
  // Heading 1 is angle 0 and each further heading adds 60 degrees: heading 4 gives (240 - 60) *
  // 3.141593 / 180 = 3.141593 radians. Slot 0 is not written.
  for (int h = 1; h <= 6; ++h) {
    const auto i = static_cast<std::size_t>(h);
    // In the interpreter's single precision; the record keeps the value exactly.
    rec.headingAngle[i] =
        ((Single::fromInt(60 * h) - Single::fromInt(60)) * 3.141593_sg / Single::fromInt(180))
            .toFloat();
    rec.spriteOffsetX[i] = kOffsetX[i];
    rec.spriteOffsetY[i] = kOffsetY[i];
  }
  DifficultyFactors factors{};
  // The 0 in front only makes the difficulty usable as the index. Level 3 leaves both sides
  // unchanged; at level 1 a value of 100 becomes 115 for Athens and 90 for Sparta, and at level 5
  // the reverse.
  factors[record::kAthens] = {0, 1.15f, 1.1f, 1.0f, 0.95f, 0.9f};
  factors[record::kSparta] = {0, 0.9f, 0.95f, 1.0f, 1.1f, 1.15f};
  return factors;
}

void fillFatigueRate(record::BattleRecord& rec) {
  static constexpr int kBase[record::kSpeeds] = {10, 20, 15, -15, -25};
  // A speed of 0 or less counts as 1, which keeps the division valid. Speed 5 gives the rates 2,
  // 4, 3, -3 and -5.
  const int speed = rec.speedOfPlay > 0 ? rec.speedOfPlay : 1;
  for (std::size_t i = 0; i < record::kSpeeds; ++i) {
    rec.fatigueRate[i] = numeric::roundTo16(static_cast<double>(kBase[i]) / speed);
  }
}

void deployShips(record::BattleRecord& rec, const StartPositions& start) {
  rec.commandPointsPerStep = 5;
  rec.sideScore[1] = rec.sideScore[2] = 0;
  // Every slot is reset first, so that slots beyond the new fleets keep no ship from an earlier
  // battle.
  for (auto& ship : rec.ships) ship = record::ShipState{};
  for (int side = record::kAthens; side <= record::kSparta; ++side) {
    const auto s = static_cast<std::size_t>(side);
    const auto& attribute = rec.sideAttribute[s];
    for (int i = 1; i <= record::kMaxFleetSize && i <= rec.fleetSize[s]; ++i) {
      // Athens takes the slots from 1 and Sparta those from 11; readPositions must store the start
      // positions under the same numbers.
      const auto k = static_cast<std::size_t>(side == record::kAthens ? i : 10 + i);
      record::ShipState& ship = rec.ships[k];
      ship.side = static_cast<std::int16_t>(side);
      ship.strength = attribute[Attribute::Strength];
      ship.endurance = attribute[Attribute::Endurance];
      ship.speed = record::kSpeedModerate;
      ship.heading = start.startHeading[s];
      ship.posX = start.startX[k];
      ship.posY = start.startY[k];
      ship.rakedBy = 0;
      // A heading outside 1 to 6 takes the default angle instead of indexing the table with it.
      const Single angle =
          ship.heading >= 1 && ship.heading <= 6
              ? Single::fromFloat(rec.headingAngle[static_cast<std::size_t>(ship.heading)])
              : Single();
      const Single seven = Single::fromInt(7);
      // The bow lies 7 units from the position along the heading, with y falling as the sine
      // grows. A ship at (100, 100) has its bow at (107, 100) on heading 1; on heading 2 bowY is
      // 100 - 6.06, rounded to 94.
      ship.bowX = numeric::roundTo16(Single::fromInt(ship.posX) + seven * numeric::cos(angle));
      ship.bowY = numeric::roundTo16(Single::fromInt(ship.posY) - seven * numeric::sin(angle));
      ship.commandPoints = rec.commandPointsPerStep;
      ship.marines = attribute[Attribute::Marines];
      ship.rowers = attribute[Attribute::Rowers];
    }
  }
}

}  // namespace zod::setup
