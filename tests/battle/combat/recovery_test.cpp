// The recovery phase: back water, rake marks, leaving the map, repair, the rower floor, leaks,
// command points, and the battle-end test at its close.
#include <gtest/gtest.h>

#include "battle/combat/combat_values.h"
#include "battle/combat/phases.h"
#include "battle/core/tally_check.h"
#include "battle/display/sounds.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

// Two ships a side, so that one loss never ends the battle. Every ship's repair draws are
// queued as 0 unless a test says otherwise (two draws per ship afloat on the map).
struct RecoveryRig : CombatBattle {
  // The phase takes the ships in the order 1, 2, 11, 12, and queued draws are used up in that
  // order. A test that changes who repairs or leaks shifts the draws of the ships after it.
  explicit RecoveryRig(record::BattleRecord r = fixtures::openSea(2, 2), const char* keys = "")
      : CombatBattle(std::move(r), keys) {}
};

struct EdgeCase {
  const char* name;
  int x, y;
  bool leaves;
};

class MapEdge : public ::testing::TestWithParam<EdgeCase> {};

// A centre stays on the map from 1 up to and including the width or height, so 0 leaves while 960
// and 600 do not. Ship 1 moves from InPlay to LeftMapOrAground once, even when it is out in both x
// and y.
TEST_P(MapEdge, OnlyACentreBeyondTheEdgeLeaves) {
  const EdgeCase& c = GetParam();
  RecoveryRig rig;  // map 960 x 600
  rig.ship(1).posX = static_cast<std::int16_t>(c.x);
  rig.ship(1).posY = static_cast<std::int16_t>(c.y);
  rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, 0, 0});
  runRecoveryPhase(rig.battle);
  // The strength field doubles as the ship's fate: a lost ship holds a fate code there. The draws
  // of 0 make the repair factor 1, so a ship that stays keeps its 100.
  EXPECT_EQ(rig.ship(1).strength, c.leaves ? record::kFateLeftMap : 100);
  EXPECT_EQ(rig.rec.lossTally[record::Tally::LeftMapOrAground][1], c.leaves ? 1 : 0);
  EXPECT_EQ(rig.rec.lossTally[record::Tally::InPlay][1], c.leaves ? 1 : 2);
  EXPECT_EQ(rig.textRow(24), c.leaves ? " 1 leaves the map" : "");
  // A ship leaving makes no repair draws.
  EXPECT_EQ(rig.battle.random.drawCount(), c.leaves ? 6u : 8u);
  EXPECT_EQ(tallyProblem(rig.rec), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapEdge,
    ::testing::Values(EdgeCase{"x_1", 1, 300, false}, EdgeCase{"x_0", 0, 300, true},
                      EdgeCase{"x_width", 960, 300, false},
                      EdgeCase{"x_width_plus_1", 961, 300, true}, EdgeCase{"y_1", 400, 1, false},
                      EdgeCase{"y_0", 400, 0, true}, EdgeCase{"y_height", 400, 600, false},
                      EdgeCase{"y_height_plus_1", 400, 601, true},
                      EdgeCase{"corner_in", 960, 600, false},
                      EdgeCase{"beyond_corner", -5, 700, true}),
    CaseName{});

// No draws are queued, because nothing checked here depends on the repairs of the ships that stay.
// Leaving is worth 35% of the lost ship's side strength of 100, scaled to 46.3 and rounded to 46
// for the other side.
TEST(Recovery, ALeavingShipCreditsTheOtherSideAndPlaysTheTuneWhateverItsSide) {
  for (const int ship : {1, 11}) {
    record::BattleRecord rec = fixtures::openSea(2, 2);
    rec.soundLevel = 10;
    RecoveryRig rig(std::move(rec));
    rig.ship(ship).posX = 2000;
    runRecoveryPhase(rig.battle);
    const auto other = static_cast<std::size_t>(3 - record::sideOfShip(ship));
    EXPECT_EQ(rig.rec.sideScore[other], 46) << ship;                   // 35 x 1.15 x 1.15
    EXPECT_EQ(rig.textRow(24), ship == 1 ? " 1 leaves the map" : "");  // Sparta's leave silently
    EXPECT_EQ(rig.soundingFrequencies(), CombatBattle::frequenciesOf(kLostShipTune)) << ship;
  }
}

// The count goes up by one first and is tested afterwards. From -2 it becomes -1, still negative,
// so backing is ordered; from -1 it becomes 0 and the speed is left alone. A ram without a grapple
// therefore orders backing in one recovery phase only.
TEST(Recovery, BackWaterCountsDownAndOrdersBackingWhileStillNegative) {
  RecoveryRig rig;
  rig.ship(1).backWaterTurns = -2;  // a ram that did not grapple
  rig.ship(1).speed = record::kSpeedRest;
  rig.ship(2).backWaterTurns = -1;  // struck an own ship
  rig.ship(2).speed = record::kSpeedRest;
  rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, 0, 0});
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).backWaterTurns, -1);
  EXPECT_EQ(rig.ship(1).speed, record::kSpeedBack);
  EXPECT_EQ(rig.ship(2).backWaterTurns, 0);
  EXPECT_EQ(rig.ship(2).speed, record::kSpeedRest);
  // Each phase uses up its own eight draws, so the queue is filled again before the second run.
  rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, 0, 0});
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).backWaterTurns, 0);
  EXPECT_EQ(rig.ship(1).speed, record::kSpeedBack);  // keeps the speed it has
}

// A rake mark holds off the raker's ram for the turn in which it was made, so it has to be gone by
// the next. Ship 12 is already sunk: its mark is cleared as well, while its fate code must survive
// the pass.
TEST(Recovery, RakeMarksAreClearedInEverySlotLostShipsIncluded) {
  RecoveryRig rig;
  rig.ship(1).rakedBy = 11;
  rig.ship(12).rakedBy = 2;
  recordLoss(rig.rec, 12, record::kFateSank, record::Tally::SunkOrSurrendered);
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).rakedBy, 0);
  EXPECT_EQ(rig.ship(12).rakedBy, 0);
  EXPECT_EQ(rig.ship(12).strength, record::kFateSank);
}

TEST(Recovery, RepairIsCappedForStrengthButNotForRowers) {
  RecoveryRig rig;
  rig.ship(1).strength = 80;
  rig.ship(1).rowers = 120;
  rig.ship(2).strength = 100;
  rig.ship(2).rowers = 150;
  // Speed of play 3: factor (r1 + r2) / 100.
  rig.battle.random.queueDraws({0.5f, 0.5f, 0.75f, 0.75f, 0, 0, 0, 0});
  runRecoveryPhase(rig.battle);
  // The factor for ship 1 is 1.0 / 100, giving 80 x 1.01 = 80.8 and 120 x 1.01 = 121.2. Ship 2 has
  // 1.5 / 100, giving 101.5 and 152.25; only the strength is held at its limit.
  EXPECT_EQ(rig.ship(1).strength, 81);
  EXPECT_EQ(rig.ship(1).rowers, 121);
  EXPECT_EQ(rig.ship(2).strength, 100);  // 101.5 held at the side's full strength
  EXPECT_EQ(rig.ship(2).rowers, 152);    // above the full complement of 150
}

// The floor is 150 / 10 = 15. It is what brings back a crew that a ram has driven below zero, such
// as the -21 left by a same-heading ram at full speed.
TEST(Recovery, RowersAreLiftedToATenthOfTheFullComplement) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{-21, 15}, Case{0, 15}, Case{14, 15}, Case{15, 15}, Case{16, 16}}) {
    RecoveryRig rig;
    rig.ship(1).rowers = static_cast<std::int16_t>(c.before);
    rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, 0, 0});
    runRecoveryPhase(rig.battle);
    EXPECT_EQ(rig.ship(1).rowers, c.after) << c.before;
  }
}

// A floor that is no whole number: rowers below it are lifted to the floor rounded, which can
// be the number they had; each side by its own complement.
TEST(Recovery, RowersBelowAFractionalFloorAreLiftedToItRounded) {
  struct Case {
    int complement, before, after;
  };
  // The comparison uses the exact floor and only the lifted value is rounded. With 233 the floor
  // is 23.3, so 23 is below it and is lifted to 23 again, while 24 stays. With -45 it is -4.5,
  // which rounds away from zero to -5; -4 is above it and stays.
  for (const Case c : {Case{175, 17, 18}, Case{175, 18, 18}, Case{176, 17, 18}, Case{233, 22, 23},
                       Case{233, 23, 23}, Case{233, 24, 24}, Case{-45, -6, -5}, Case{-45, -5, -5},
                       Case{-45, -4, -4}}) {
    record::BattleRecord rec = fixtures::openSea(2, 2);
    rec.sideAttribute[record::kSparta][record::Attribute::Rowers] =
        static_cast<std::int16_t>(c.complement);
    RecoveryRig rig(std::move(rec));
    rig.ship(1).rowers = static_cast<std::int16_t>(c.before);
    rig.ship(11).rowers = static_cast<std::int16_t>(c.before);
    rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, 0, 0});
    runRecoveryPhase(rig.battle);
    // Only Sparta's complement was changed, so ship 1 still has the floor of 15 from Athens' 150.
    // This would fail if one side's floor were applied to both.
    EXPECT_EQ(rig.ship(1).rowers, c.before < 15 ? 15 : c.before) << c.complement << " " << c.before;
    EXPECT_EQ(rig.ship(11).rowers, c.after) << c.complement << " " << c.before;
  }
}

TEST(Recovery, ShipsAtTheWeakThresholdTakeOnWater) {
  struct Case {
    int strength;
    float r3, r4;
    int after;  // kFateSank when it sinks
  };
  // Threshold 20; speed of play 3 loses floor((r3 + r4) x 30).
  for (const Case c :
       {Case{21, 0.9f, 0.9f, 21}, Case{20, 0.1f, 0.1f, 14}, Case{20, 0.5f, 0.5f, record::kFateSank},
        Case{1, 0.0f, 0.0f, 1}, Case{1, 0.0f, 0.05f, record::kFateSank}}) {
    RecoveryRig rig;
    rig.ship(11).strength = static_cast<std::int16_t>(c.strength);
    // Ships 1 and 2 repair (0, 0); ship 11 repairs (0, 0) then leaks (r3, r4); ship 12 (0, 0).
    rig.battle.random.queueDraws({0, 0, 0, 0, 0, 0, c.r3, c.r4, 0, 0});
    runRecoveryPhase(rig.battle);
    EXPECT_EQ(rig.ship(11).strength, c.after) << c.strength << " " << c.r3;
    // Only a ship at or below the threshold makes the two leak draws, so 21 uses 8 draws in all
    // and the others use 10.
    EXPECT_EQ(rig.battle.random.drawCount(), c.strength > 20 ? 8u : 10u) << c.strength;
    if (c.after == record::kFateSank) {
      EXPECT_EQ(rig.textRow(24), "Sparta 11 takes on water and sinks");
      EXPECT_EQ(rig.rec.lossTally[record::Tally::SunkOrSurrendered][2], 1);
      EXPECT_EQ(rig.rec.lossTally[record::Tally::InPlay][2], 1);
      EXPECT_EQ(rig.rec.sideScore[1], 132);
      EXPECT_EQ(rig.pauses(), 2);
    } else {
      EXPECT_EQ(rig.textRow(24), "");
      EXPECT_EQ(rig.pauses(), 0);
    }
    EXPECT_EQ(tallyProblem(rig.rec), "");
  }
}

// The refill goes by fleet slot and not by condition: ship 2 has run aground and still gets its 2
// points. Sparta's ships are left as they were, so ship 11 stays at 0.
TEST(Recovery, AthensCommandPointsAreRefilledForEveryShipOfItsFleet) {
  RecoveryRig rig;
  rig.ship(1).commandPoints = 0;
  rig.ship(2).commandPoints = 0;
  recordLoss(rig.rec, 2, record::kFateAground, record::Tally::LeftMapOrAground);
  rig.ship(11).commandPoints = 0;
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.ship(1).commandPoints, 2);
  EXPECT_EQ(rig.ship(2).commandPoints, 2);
  EXPECT_EQ(rig.ship(11).commandPoints, 0);
}

TEST(Recovery, TheBattleGoesOnWhileBothSidesHaveShips) {
  RecoveryRig rig;
  // Puts a leftover message on row 23, so that the empty row checked below shows the phase
  // clearing it.
  rig.con.locate(23, 1);
  rig.con.print("old message");
  runRecoveryPhase(rig.battle);
  EXPECT_EQ(rig.textRow(25), "Recovery phase.....");
  EXPECT_EQ(rig.textRow(23), "");
  EXPECT_EQ(rig.battle.state.battleOver, 0);
  // Key events must be on again when the phase returns with the battle still running.
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Enabled);
}

// With one ship a side, losing ship 11 leaves Sparta none. It repairs with 0 and 0, then leaks
// floor(1.0 x 30) = 30 against a strength of 5. The scripted Enter is there for the ending.
TEST(Recovery, SinkingTheLastShipEndsTheBattleWithTheResultsFile) {
  RecoveryRig rig(fixtures::openSea(1, 1), "Enter");
  rig.ship(11).strength = 5;
  rig.battle.random.queueDraws({0, 0, 0, 0, 0.5f, 0.5f});
  // The end of the battle leaves the phase as an exception and not as a return value. The rig
  // lives outside the call, so the state and the results file can still be read afterwards.
  EXPECT_THROW(runRecoveryPhase(rig.battle), BattleEnded);
  EXPECT_EQ(rig.battle.state.battleOver, -1);
  const std::string results = rig.text("RESULTS.dat");
  EXPECT_NE(results.find("\r\n0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"),
            std::string::npos)
      << results;
}

}  // namespace
}  // namespace zod::battle
