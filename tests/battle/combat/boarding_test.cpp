// The boarding phase: the stronger crew of each grappled pair may capture the weaker ship.
#include <gtest/gtest.h>

#include "battle/combat/combat_values.h"
#include "battle/combat/phases.h"
#include "battle/core/tally_check.h"
#include "battle/display/sounds.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct Crew {
  int marines, rowers;  // boarding strength marines + floor(rowers / 4)
};

struct TierCase {
  const char* name;
  Crew a, b;  // ship 1 and ship 11
  float r1, r2;
  int captor;  // 0: no capture
};

class BoardingTiers : public ::testing::TestWithParam<TierCase> {};

TEST_P(BoardingTiers, CaptureByRatio) {
  const TierCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  rig.ship(1).marines = static_cast<std::int16_t>(c.a.marines);
  rig.ship(1).rowers = static_cast<std::int16_t>(c.a.rowers);
  rig.ship(11).marines = static_cast<std::int16_t>(c.b.marines);
  rig.ship(11).rowers = static_cast<std::int16_t>(c.b.rowers);
  rig.battle.random.queueDraws({c.r1, c.r2, 0.0f, 0.0f});
  runBoardingPhase(rig.battle);
  if (c.captor == 0) {
    EXPECT_EQ(rig.ship(1).strength, 100);
    EXPECT_EQ(rig.ship(11).strength, 100);
    EXPECT_EQ(rig.battle.state.grappleShipA[1], 1);
    EXPECT_EQ(rig.textRow(24), "");
    EXPECT_EQ(rig.battle.random.drawCount(), 2u);
  } else {
    const int captured = c.captor == 1 ? 11 : 1;
    EXPECT_EQ(rig.ship(captured).strength, record::kFateCaptured);
    EXPECT_EQ(rig.textRow(24),
              " " + std::to_string(c.captor) + " boards and captures " + std::to_string(captured));
    EXPECT_EQ(rig.battle.random.drawCount(), 4u);
  }
  EXPECT_EQ(tallyProblem(rig.rec), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardingTiers,
    ::testing::Values(
        // Equal strengths: ratio 1, the Spartan ship is the stronger, one chance in five.
        TierCase{"equal_r2_high", {40, 0}, {40, 0}, 0.0f, 0.81f, 11},
        TierCase{"equal_r2_at_0_8", {40, 0}, {40, 0}, 0.99f, 0.8f, 0},
        TierCase{"ratio_1_5_r2_high", {30, 0}, {20, 0}, 0.0f, 0.9f, 1},
        TierCase{"ratio_1_5_r2_low", {30, 0}, {20, 0}, 0.9f, 0.5f, 0},
        // Exactly 2 takes the even chance (r1), not one in five (r2).
        TierCase{"ratio_2_r1_high", {20, 0}, {40, 0}, 0.6f, 0.0f, 11},
        TierCase{"ratio_2_r1_low", {20, 0}, {40, 0}, 0.4f, 0.9f, 0},
        TierCase{"ratio_2_5_r1_high", {50, 0}, {20, 0}, 0.6f, 0.0f, 1},
        TierCase{"ratio_2_5_r1_low", {50, 0}, {20, 0}, 0.4f, 0.9f, 0},
        // Exactly 3 is still an even chance; certainty needs more.
        TierCase{"ratio_3_r1_high", {60, 0}, {20, 0}, 0.51f, 0.0f, 1},
        TierCase{"ratio_3_r1_at_half", {60, 0}, {20, 0}, 0.5f, 0.99f, 0},
        TierCase{"ratio_above_3", {61, 0}, {20, 0}, 0.0f, 0.0f, 1},
        // Rowers count one in four; three add nothing, so these are equal.
        TierCase{"rowers_3_add_nothing", {20, 3}, {20, 0}, 0.0f, 0.9f, 11},
        TierCase{"rowers_count_a_quarter", {11, 200}, {20, 0}, 0.0f, 0.0f, 1},
        // A defenceless ship (0) is taken for certain; two crews of 0 do not fight.
        TierCase{"weaker_zero", {0, 3}, {10, 0}, 0.0f, 0.0f, 11},
        TierCase{"both_zero", {0, 0}, {0, 3}, 0.99f, 0.99f, 0},
        // A crew below 0 (a ram took more rowers than the ship had) is as defenceless as one of
        // 0, whichever slot holds it, and has nobody to board with: the draws that lose every
        // chance still give a capture against it, and none where neither crew has fighters.
        TierCase{"minus_one_against_one", {1, 0}, {-1, 0}, 0.0f, 0.0f, 1},
        TierCase{"minus_three_against_twenty", {-3, 0}, {20, 0}, 0.0f, 0.0f, 11},
        TierCase{"negative_rowers", {10, -60}, {20, 0}, 0.0f, 0.0f, 11},
        TierCase{"zero_against_minus_three", {0, 0}, {-3, 0}, 0.99f, 0.99f, 0},
        TierCase{"minus_three_against_zero", {-3, 0}, {0, 0}, 0.99f, 0.99f, 0},
        TierCase{"minus_one_against_minus_three", {-1, 0}, {-3, 0}, 0.99f, 0.99f, 0},
        TierCase{"minus_two_against_minus_two", {-2, 0}, {-2, 0}, 0.99f, 0.99f, 0}),
    CaseName{});

TEST(Boarding, CaptureCostsTheCaptorPartOfItsCrewAndFreesOnlyTheCaptor) {
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  for (const int n : {1, 11}) {
    rig.ship(n).marines = 40;
    rig.ship(n).rowers = 160;
  }
  // Ratio 1, r2 wins for ship 11; r3, r4 = 0.5: a loss of 12.5% of marines, 6.25% of rowers.
  rig.battle.random.queueDraws({0.0f, 0.9f, 0.5f, 0.5f});
  runBoardingPhase(rig.battle);
  EXPECT_EQ(rig.textRow(25), "Boarding phase.....");
  EXPECT_EQ(rig.ship(1).strength, record::kFateCaptured);
  EXPECT_EQ(rig.ship(11).marines, 35);
  EXPECT_EQ(rig.ship(11).rowers, 150);
  EXPECT_EQ(rig.ship(11).grappled, 0);
  EXPECT_EQ(rig.ship(1).grappled, -1);
  EXPECT_EQ(rig.battle.state.grappleShipA[1], 0);
  EXPECT_EQ(rig.battle.state.grappleShipB[1], 0);
  EXPECT_EQ(rig.battle.state.grapplePairCount, 1);  // removed by the ungrappling phase
  EXPECT_EQ(rig.rec.lossTally[record::Tally::CapturedByBoarding][1], 1);
  EXPECT_EQ(rig.rec.lossTally[record::Tally::InPlay][1], 0);
  EXPECT_EQ(rig.rec.sideScore[2], 132);
  EXPECT_EQ(rig.rec.sideScore[1], 0);
  EXPECT_EQ(rig.pauses(), 2);  // sound off
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Enabled);
}

TEST(Boarding, LopsidedFightsCostTheCaptorLess) {
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  rig.ship(1).marines = 80;
  rig.ship(1).rowers = 0;
  rig.ship(11).marines = 20;
  rig.ship(11).rowers = 0;
  // Ratio 4: marines x (1 - 0.8 x 0.25 / 4) = 76.
  rig.battle.random.queueDraws({0.0f, 0.0f, 0.8f, 0.8f});
  runBoardingPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).marines, 76);
  EXPECT_EQ(rig.ship(1).rowers, 0);
}

TEST(Boarding, WithSoundTheCaptorsFanfarePlaysInsteadOfThePauses) {
  for (const int captor : {1, 11}) {
    record::BattleRecord rec = fixtures::openSea(1, 1);
    rec.soundLevel = 10;
    CombatBattle rig(std::move(rec));
    rig.grapple(1, 11);
    rig.ship(captor).marines = 300;
    rig.battle.random.queueDraws({0.0f, 0.0f, 0.0f, 0.0f});
    runBoardingPhase(rig.battle);
    EXPECT_EQ(rig.soundingFrequencies(),
              CombatBattle::frequenciesOf(captor == 1 ? kAthensFanfare : kSpartaFanfare));
    EXPECT_EQ(rig.pauses(), 0);
  }
}

TEST(Boarding, PairsWithALostShipOrVoidEntriesAreSkipped) {
  CombatBattle rig(fixtures::openSea(2, 2));
  rig.grapple(1, 11);
  rig.grapple(2, 12);
  recordLoss(rig.rec, 11, record::kFateSank, record::Tally::SunkOrSurrendered);
  rig.battle.state.grappleShipA[2] = 0;
  rig.battle.state.grappleShipB[2] = 0;
  const record::BattleRecord before = rig.rec;
  runBoardingPhase(rig.battle);
  EXPECT_EQ(rig.rec, before);
  EXPECT_EQ(rig.battle.random.drawCount(), 0u);
  EXPECT_EQ(rig.textRow(24), "");
  EXPECT_EQ(rig.pauses(), 0);
}

TEST(Boarding, ACaptureIsSeenByLaterPairs) {
  CombatBattle rig(fixtures::openSea(2, 2));
  rig.grapple(1, 11);
  rig.grapple(2, 11);         // 11 is taken in the first pair, so the second is skipped
  rig.grapple(1, 12);         // the captor fights on with its reduced crew
  rig.ship(1).marines = 100;  // 100 + 150 / 4: 137 against 77, ratio 1.78
  rig.ship(12).marines = 44;
  rig.ship(12).rowers = 0;
  // Pair 1: r2 wins, then the captor's losses; pair 3: ratio 130 / 44 = 2.95 now (it would have
  // been 137 / 44 = 3.11, certain, with the full crew), and r1 = 0 loses the even chance.
  rig.battle.random.queueDraws({0.0f, 0.9f, 0.4f, 0.4f, 0.0f, 0.0f});
  runBoardingPhase(rig.battle);
  EXPECT_EQ(rig.ship(11).strength, record::kFateCaptured);
  EXPECT_EQ(rig.ship(2).strength, 100);
  EXPECT_EQ(rig.battle.state.grappleShipA[2], 2);  // left for the ungrappling phase to drop
  EXPECT_EQ(rig.ship(1).marines, 94);
  EXPECT_EQ(rig.ship(1).rowers, 146);
  EXPECT_EQ(rig.ship(12).strength, 100);
  EXPECT_EQ(rig.battle.random.drawCount(), 6u);
  EXPECT_EQ(tallyProblem(rig.rec), "");
}

}  // namespace
}  // namespace zod::battle
