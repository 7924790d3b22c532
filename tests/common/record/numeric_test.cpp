/*
 * Pins the conversions that squeeze wide or fractional results into the record's integers, and the
 * small tables that go with a battle record. The conversions are tried at the edges of their
 * target types and with NaN, where a plain cast would wrap or be undefined. The table tests cover
 * ship sides, fate and speed words, and the zero state and array sizes of a fresh record.
 */
#include "common/record/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/record/battle_record.h"

namespace zod::record {
namespace {

TEST(Saturate16, ClampsWideResultsIntoTheFieldRange) {
  struct Case {
    long long in;
    std::int16_t out;
  };
  for (const Case& c : {Case{0, 0}, Case{-1, -1}, Case{32767, 32767}, Case{32768, 32767},
                        Case{-32768, -32768}, Case{-32769, -32768}, Case{70000, 32767},
                        Case{std::numeric_limits<long long>::min(), -32768}}) {
    EXPECT_EQ(saturate16(c.in), c.out) << c.in;
  }
}

TEST(RoundToInt, NearestWithHalvesAwayFromZero) {
  struct Case {
    double in;
    int out;
  };
  // 0.49999997f is the float just below one half: adding 0.5 in float arithmetic would round up to
  // 1.0, yet the nearest integer is 0. NaN has no nearest integer and gives 0.
  for (const Case& c :
       {Case{2.5, 3}, Case{-2.5, -3}, Case{0.5, 1}, Case{-0.5, -1}, Case{1.4999, 1},
        Case{-1.4999, -1}, Case{143.75, 144}, Case{44.1, 44}, Case{0.49999997f, 0},
        Case{1e20, std::numeric_limits<int>::max()}, Case{-1e20, std::numeric_limits<int>::min()},
        Case{std::nan(""), 0},
        Case{-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()}}) {
    EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
  }
}

TEST(RoundTo16, SaturatesAfterRounding) {
  EXPECT_EQ(roundTo16(32766.6), 32767);
  EXPECT_EQ(roundTo16(40000.0), 32767);
  EXPECT_EQ(roundTo16(-32768.4), -32768);
  EXPECT_EQ(roundTo16(-50000.0), -32768);
}

TEST(FloorToInt, GoesDownForNegatives) {
  EXPECT_EQ(floorToInt(2.9), 2);
  // -0.1 tells floor from truncation, which would give 0.
  EXPECT_EQ(floorToInt(-0.1), -1);
  EXPECT_EQ(floorToInt(-2.0), -2);
  EXPECT_EQ(floorToInt(std::nan("")), 0);
}

TEST(BattleRecordTables, SideOfShipNumber) {
  for (int n = 0; n <= 10; ++n) EXPECT_EQ(sideOfShip(n), kAthens) << n;
  for (int n = 11; n <= 20; ++n) EXPECT_EQ(sideOfShip(n), kSparta) << n;
}

TEST(BattleRecordTables, FateAndSpeedWords) {
  BattleRecord rec;
  // Entries 0 and 1 stay empty, so the words expected below must come from index 2 up.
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
  // Speeds beyond either end take the nearest entry of the word table.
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
  // Points are counted from 1 and index 0 is spare, so 51 entries hold coast points 1 to 50 and 21
  // hold land fill points 1 to 20.
  EXPECT_EQ(r.coastX.size(), 51u);
  EXPECT_EQ(r.landFillX.size(), 21u);
  EXPECT_EQ(r.lossTally.size(), 7u);
  EXPECT_EQ(r.lossTally[0].size(), 3u);
}

}  // namespace
}  // namespace zod::record
