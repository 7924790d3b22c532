// The recovery phase's repair rate by speed of play: (r1 + r2) / ((6 - speedOfPlay) x 100) x 3.
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "battle/combat/phases.h"
#include "common/numeric/rounding.h"
#include "common/numeric/single.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct RepairCase {
  const char* name;
  int speedOfPlay;
  int strengthAfter, rowersAfter;
};

void PrintTo(const RepairCase& c, std::ostream* os) {
  *os << c.name;
}

class RepairRate : public ::testing::TestWithParam<RepairCase> {};

// Ship 1 at strength 80 with 900 rowers (rowers have no cap) draws 0.9 and 0.9.
TEST_P(RepairRate, GrowsWithTheSpeedOfPlay) {
  const RepairCase& c = GetParam();
  record::BattleRecord rec = fixtures::openSea(2, 2);
  fixtures::setSpeedOfPlay(rec, c.speedOfPlay);
  CombatBattle rig(std::move(rec));
  rig.ship(1).strength = 80;
  rig.ship(1).rowers = 900;
  rig.battle.random.queueDraws({0.9f, 0.9f, 0, 0, 0, 0, 0, 0});
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).strength, c.strengthAfter);
  EXPECT_EQ(rig.ship(1).rowers, c.rowersAfter);
}

// Factors 1.8 x 3 / 500, / 400, / 300, / 200 and / 100.
INSTANTIATE_TEST_SUITE_P(Cases, RepairRate,
                         ::testing::Values(RepairCase{"Speed1", 1, 81, 910},   // 909.72
                                           RepairCase{"Speed2", 2, 81, 912},   // 912.15
                                           RepairCase{"Speed3", 3, 81, 916},   // 916.2
                                           RepairCase{"Speed4", 4, 82, 924},   // 82.16, 924.3
                                           RepairCase{"Speed5", 5, 84, 949}),  // 84.32, 948.6
                         [](const auto& p) { return std::string(p.param.name); });

// A ship at full strength is not multiplied up and capped again: that rests on no growth the
// repair can work out being below 1, and no strength times such a growth rounding below itself.
TEST(RepairGrowth, NeverTakesAStrengthBelowItself) {
  using numeric::Single;
  using namespace numeric::literals;
  std::mt19937 random(20261229);
  std::uniform_int_distribution<int> drawSteps(0, (1 << 24) - 1);
  for (int n = 0; n < 200; ++n) {
    // The smallest draws, the largest, and any between.
    const int k1 = n < 2 ? n : n < 4 ? (1 << 24) - 1 : drawSteps(random);
    const int k2 = n < 2 ? 0 : n < 4 ? (1 << 24) - n % 2 : drawSteps(random);
    const Single r1 = Single::fromFloat(static_cast<float>(k1) * 0x1p-24f);
    const Single r2 = Single::fromFloat(static_cast<float>(k2) * 0x1p-24f);
    for (int pace = 1; pace <= 5; ++pace) {
      const Single growth = 1.0_sg + (r1 + r2) / Single::fromInt(pace * 100) * 3.0_sg;
      ASSERT_FALSE(growth < 1.0_sg) << k1 << " " << k2 << " " << pace;
      for (int strength = 1; strength <= 32767; strength += n < 4 ? 1 : 97) {
        ASSERT_GE(numeric::roundTo16(Single::fromInt(strength) * growth), strength)
            << strength << " " << k1 << " " << k2 << " " << pace;
      }
    }
  }
}

}  // namespace
}  // namespace zod::battle
