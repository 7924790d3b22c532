// The battle record's lookup tables: which side a ship number is on, the fate and speed words,
// and a record that starts all zero.
#include "common/record/battle_record.h"

#include <gtest/gtest.h>

#include <utility>

namespace zod::record {
namespace {

TEST(BattleRecordTables, SideOfShipNumber) {
  for (int n = 0; n <= 10; ++n) EXPECT_EQ(sideOfShip(n), kAthens) << n;
  for (int n = 11; n <= 20; ++n) EXPECT_EQ(sideOfShip(n), kSparta) << n;
}

TEST(BattleRecordTables, FateAndSpeedWords) {
  BattleRecord rec;
  for (std::size_t i = 2; i < kFates; ++i) rec.fateName[i] = kFateWords[i];
  for (const auto& [strength, word] : {std::pair{kFateSank, "sank"},
                                       {kFateLeftMap, "left map"},
                                       {kFateCaptured, "captured"},
                                       {kFateAground, "aground"}}) {
    ASSERT_NE(fateNameOf(rec, strength), nullptr) << strength;
    EXPECT_EQ(*fateNameOf(rec, strength), word);
  }
  // A strength that names no fate has no word, and never reaches past the table.
  for (const int strength : {0, -149, -32768, 32767}) {
    EXPECT_EQ(fateNameOf(rec, strength), nullptr) << strength;
  }
  EXPECT_EQ(kSpeedWords[speedIndex(kSpeedBack)], "back");
  EXPECT_EQ(kSpeedWords[speedIndex(kSpeedModerate)], "moderate");
  EXPECT_EQ(kSpeedWords[speedIndex(kSpeedRam)], "ram");
  EXPECT_EQ(speedIndex(-7), 0u);
  EXPECT_EQ(speedIndex(9), 4u);
}

TEST(BattleRecordTables, ValueInitialisedRecordIsAllZero) {
  const BattleRecord r{};
  for (const ShipState& s : r.ships) EXPECT_EQ(s, ShipState{});
  for (const auto& side : r.sideAttribute) {
    for (auto v : side) EXPECT_EQ(v, 0);
  }
  for (float a : r.headingAngle) EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(r.speedOfPlay, 0);
  EXPECT_EQ(r.campaignStage, 0);
  EXPECT_TRUE(r.scenarioTitle.empty());
  EXPECT_EQ(r.coastX.size(), 51u);
  EXPECT_EQ(r.landFillX.size(), 21u);
  EXPECT_EQ(r.lossTally.size(), 7u);
  EXPECT_EQ(r.lossTally[0].size(), 3u);
}

}  // namespace
}  // namespace zod::record
