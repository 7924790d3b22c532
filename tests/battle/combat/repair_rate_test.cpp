// The recovery phase's repair rate by speed of play: (r1 + r2) / ((6 - speedOfPlay) x 100) x 3.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/combat/phases.h"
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

}  // namespace
}  // namespace zod::battle
