/*
 * Builds a record that passes checkRecord, so that a test can break one rule and expect exactly
 * that complaint. Many values are derived from the ship or side number, which makes mixed-up slots
 * show in a comparison. Whatever is not set here keeps the zero or empty value it was initialised
 * with.
 */
#include "record_sample.h"

namespace zod::record {

BattleRecord sampleRecord() {
  BattleRecord r{};
  r.fleetSize = {0, 3, 2};
  for (int side = 1; side <= 2; ++side) {
    auto& a = r.sideAttribute[static_cast<std::size_t>(side)];
    a = {0,   7,  static_cast<std::int16_t>(40 + side), 120,
         300, 14, static_cast<std::int16_t>(100 + side)};
  }
  // Fills slot n and returns a reference to it, so that one more field can be set in the same
  // statement. The remainders keep speed in -1..3 and heading in 1..6: ship 12 gets speed 1,
  // heading 1 and posX -50 + 444 = 394.
  auto ship = [&](int n, std::int16_t strength) -> ShipState& {
    ShipState& s = r.ships[static_cast<std::size_t>(n)];
    s.strength = strength;
    s.endurance = static_cast<std::int16_t>(290 - n);
    s.speed = static_cast<std::int16_t>(n % 5 - 1);
    s.heading = static_cast<std::int16_t>(n % 6 + 1);
    s.posX = static_cast<std::int16_t>(-50 + 37 * n);
    s.posY = static_cast<std::int16_t>(1000 + n);
    s.side = static_cast<std::int16_t>(sideOfShip(n));
    s.commandPoints = 2;
    s.bowX = static_cast<std::int16_t>(s.posX + 7);
    s.bowY = s.posY;
    s.marines = static_cast<std::int16_t>(30 - n);
    s.rowers = static_cast<std::int16_t>(-3 * n);  // rowers may go negative before recovery
    return s;
  };
  // The slots must match fleetSize: three ships from 1 and two from 11.
  ship(1, 95).rakedBy = 12;
  ship(2, kFateAground).backWaterTurns = -1;
  ship(3, 20).grappled = -1;
  ship(11, 101).backWaterTurns = -2;
  ship(12, kFateCaptured);
  r.speedOfPlay = 3;
  r.soundLevel = 10;
  r.backgroundColour = 21;
  r.paletteNumber = 1;
  for (std::size_t i = 0; i < kFates; ++i) r.fateName[i] = std::string(kFateWords[i]);
  for (std::size_t i = 0; i < kSpeeds; ++i) r.speedName[i] = std::string(kSpeedWords[i]);
  r.sideName = {"", "Athens, city of Pallas", "Sparta"};
  for (std::size_t h = 1; h < kHeadings; ++h) {
    // Angles are in radians, 60 degrees apart: heading 1 is 0 and heading 4 is 180 degrees, about
    // 3.14.
    r.headingAngle[h] = static_cast<float>(h - 1) * 60.0f * 3.141593f / 180.0f;
  }
  r.fatigueRate = {3, 7, 5, -5, -8};
  r.spriteOffsetX = {0, -7, -6, -6, -13, -4, -4};
  r.spriteOffsetY = {0, -7, -9, -8, -7, -8, -4};
  r.sideScore = {0, 144, 35};
  // For each side the later kinds must add up to the start: 1 + 2 = 3 and 1 + 1 = 2.
  r.lossTally[Tally::AtStart] = {0, 3, 2};
  r.lossTally[Tally::LeftMapOrAground] = {0, 1, 0};
  r.lossTally[Tally::InPlay] = {0, 2, 1};
  r.lossTally[Tally::CapturedByBoarding] = {0, 0, 1};
  r.mapWidth = 640;
  r.mapHeight = 400;
  r.weakThreshold = 20;
  // Points are stored from index 1, so the leading 0 in each list is not one of the three.
  r.coastPointCount = 3;
  r.coastX = {0, 9, 640, 300};
  r.coastY = {0, 9, 0, 400};
  r.landFillCount = 2;
  r.landFillX = {0, 20, 620};
  r.landFillY = {0, 20, 30};
  r.commandPointsPerStep = 2;
  r.viewX = -20;
  r.viewY = 40;
  r.scenarioTitle = "The narrows, at dawn";
  r.scenarioNumber = 4;
  r.difficulty = 5;
  r.campaignStage = 12;
  return r;
}

}  // namespace zod::record
