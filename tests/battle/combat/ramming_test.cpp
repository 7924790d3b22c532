// A ram: the blow, the target's losses, the rammer's shaking, sinking at once, and grappling.
#include <gtest/gtest.h>

#include "battle/combat/ramming.h"
#include "battle/core/tally_check.h"
#include "battle/display/sounds.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

// Ship 1 rams ship 11; both at full strength 100, marines 40, rowers 150.
struct RamRig : CombatBattle {
  // Only ship 1 is given a speed; when ship 11 does the ramming it keeps the one openSea gave it.
  // The two headings select the case under test: equal, one apart, or opposite (1 against 4),
  // which costs the rammer more.
  RamRig(int rammerSpeed, int rammerHeading, int targetHeading, int soundLevel = 0)
      : CombatBattle(withSound(soundLevel)) {
    ship(1).speed = static_cast<std::int16_t>(rammerSpeed);
    ship(1).heading = static_cast<std::int16_t>(rammerHeading);
    ship(11).heading = static_cast<std::int16_t>(targetHeading);
  }
  // Static because it runs before the base class exists: the record must already carry its sound
  // level when CombatBattle is built from it.
  static record::BattleRecord withSound(int level) {
    record::BattleRecord r = fixtures::openSea(1, 1);
    r.soundLevel = static_cast<std::int16_t>(level);
    return r;
  }
};

TEST(Ram, SameHeadingWorkedCase) {
  RamRig rig(record::kSpeedRam, 1, 1);
  // Blow r1 r2 r3, oar loss r, shaking r, grapple r.
  rig.battle.random.queueDraws({0.5f, 0.5f, 0.5f, 0.6f, 0.5f, 0.1f});
  resolveRam(rig.battle, 1, 11);
  // floor(1.5 x 100 x 3 / 6) = 75; damage fraction 75 / 101; oar loss |0.6 - 0.3| + 0.1.
  EXPECT_EQ(rig.textRow(23), " 1 rammed 11  Damage 75 ram sp");
  EXPECT_EQ(rig.ship(11).strength, 25);
  // 40 x (1 - 75/101) = 10.3. Marines fall by the damage fraction alone; the oar loss counts only
  // against the rowers.
  EXPECT_EQ(rig.ship(11).marines, 10);
  EXPECT_EQ(rig.ship(11).rowers, -21);  // 150 x (1 - 0.4 - 0.743): negative until recovery
  EXPECT_EQ(rig.ship(11).speed, record::kSpeedRest);
  // The shaking draw of 0.5 costs the rammer 5% of its strength. Its rowers are untouched, because
  // the two draws for the rammer's own losses belong to opposed headings.
  EXPECT_EQ(rig.ship(1).strength, 95);
  EXPECT_EQ(rig.ship(1).rowers, 150);
  // No grapple (0.1 x 10 < 7): the rammer backs water next turn.
  EXPECT_EQ(rig.ship(1).backWaterTurns, -2);
  EXPECT_EQ(rig.ship(1).commandPoints, 0);
  EXPECT_EQ(rig.battle.state.grapplePairCount, 0);
  EXPECT_EQ(rig.battle.random.drawCount(), 6u);
  EXPECT_EQ(rig.pauses(), 2);
  // Still suspended: the movement step that called the ram has the rammer erased, and enables
  // events only once it has drawn the ship again.
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Suspended);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
}

// Opposed headings take eight draws where the same heading takes six: the rammer's own r1 and r2
// come between shaking and grapple, so the queue order matters. The blow is floor(1.0 x 100 x 2 /
// 6) = 33.
TEST(Ram, OppositeHeadingsCostTheRammerStrengthAndRowersAndMayGrapple) {
  RamRig rig(record::kSpeedModerate, 1, 4);
  // Blow, oar loss, shaking, the rammer's own losses r1 r2, grapple.
  rig.battle.random.queueDraws({0.25f, 0.25f, 0.5f, 0.3f, 0.5f, 0.5f, 0.25f, 0.75f});
  resolveRam(rig.battle, 1, 11);
  EXPECT_EQ(rig.textRow(23), " 1 rammed 11  Damage 33 moderate sp");
  EXPECT_EQ(rig.ship(11).strength, 67);
  EXPECT_EQ(rig.ship(11).marines, 27);  // 40 x (1 - 33/101)
  EXPECT_EQ(rig.ship(11).rowers, 56);   // 150 x (1 - 0.3 - 33/101)
  EXPECT_EQ(rig.ship(1).strength, 76);  // 100 x 0.95, then x (1 - 0.4 x 0.5)
  EXPECT_EQ(rig.ship(1).rowers, 139);   // 150 x (1 - 0.3 x 0.25)
  // The last draw grapples, since 0.75 x 10 = 7.5 reaches 7. The pair goes into slot 1, as the
  // list counts from 1, and the rammer gets no back water turns because it is held.
  EXPECT_EQ(rig.textRow(24), " 11 and 1 grappled");
  ASSERT_EQ(rig.battle.state.grapplePairCount, 1);
  EXPECT_EQ(rig.battle.state.grappleShipA[1], 1);
  EXPECT_EQ(rig.battle.state.grappleShipB[1], 11);
  EXPECT_EQ(rig.ship(1).grappled, -1);
  EXPECT_EQ(rig.ship(11).grappled, -1);
  EXPECT_EQ(rig.ship(1).backWaterTurns, 0);
  EXPECT_EQ(rig.ship(1).commandPoints, 0);
  EXPECT_EQ(rig.battle.random.drawCount(), 8u);
  EXPECT_EQ(rig.pauses(), 4);
}

// The order of a pair follows the sides and not who rammed: Athens' ship goes into grappleShipA
// and Sparta's into grappleShipB, while the message names Sparta's ship first. Here 11 rams 1, and
// both come out just as when 1 rammed 11.
TEST(Ram, SpartanRammerGrapplesWithTheAthenianShipListedFirst) {
  RamRig rig(record::kSpeedModerate, 1, 2);
  rig.battle.random.queueDraws({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.7f});
  resolveRam(rig.battle, 11, 1);
  EXPECT_EQ(rig.textRow(24), " 11 and 1 grappled");
  EXPECT_EQ(rig.battle.state.grappleShipA[1], 1);
  EXPECT_EQ(rig.battle.state.grappleShipB[1], 11);
}

TEST(Ram, SlowOrBackingRamsTakeAtLeastASixthOfTheRammersStrength) {
  struct Case {
    int speed;
    float r;
    int damage;
    int rowers;
  };
  // Heading 2 against heading 1: relative heading 1, no extra draws.
  for (const Case c : {Case{1, 0.0f, 17, 125}, Case{-1, 0.25f, 17, 125}, Case{1, 0.75f, 37, 95}}) {
    // At slow speed three draws of 0.75 give floor(2.25 x 100 / 6) = 37, above the minimum. Draws
    // of 0 give no blow and backing gives a negative one, so both are raised to a sixth of 100,
    // which comes out as 17.
    RamRig rig(c.speed, 1, 2);
    rig.battle.random.queueDraws({c.r, c.r, c.r, 0.5f, 0.0f, 0.0f});
    resolveRam(rig.battle, 1, 11);
    EXPECT_EQ(rig.ship(11).strength, 100 - c.damage) << c.speed << " " << c.r;
    // One heading apart, the oar draw of 0.5 is used up but takes no rowers. Only the damage
    // fraction counts: 150 x (1 - 17/101) = 124.8 and 150 x (1 - 37/101) = 95.05.
    EXPECT_EQ(rig.ship(11).rowers, c.rowers) << c.speed;
  }
}

// Zero strength already counts as sunk. Draws of 0 bring the minimum blow of 17 against a strength
// of 17, and the strength field then holds the fate code in place of a number of points.
TEST(Ram, TargetLeftAtExactlyZeroSinksAtOnce) {
  RamRig rig(record::kSpeedSlow, 1, 2);
  rig.ship(11).strength = 17;
  rig.battle.random.queueDraws({0.0f, 0.0f, 0.0f, 0.5f, 0.5f});
  resolveRam(rig.battle, 1, 11);
  EXPECT_EQ(rig.ship(11).strength, record::kFateSank);
  EXPECT_EQ(rig.textRow(24), " 11  sinks immediately");
  EXPECT_EQ(rig.rec.lossTally[record::Tally::InPlay][2], 0);
  EXPECT_EQ(rig.rec.lossTally[record::Tally::SunkOrSurrendered][2], 1);
  EXPECT_EQ(tallyProblem(rig.rec), "");
  EXPECT_EQ(rig.rec.sideScore[1], 132);  // 100 x 1.15 x 1.15
  EXPECT_EQ(rig.rec.sideScore[2], 0);
  // No grapple attempt.
  EXPECT_EQ(rig.battle.random.drawCount(), 5u);
  EXPECT_EQ(rig.ship(1).backWaterTurns, 0);
  EXPECT_EQ(rig.battle.state.grapplePairCount, 0);
}

TEST(Ram, ASunkTargetCreditsTheRammersSideWithItsFanfare) {
  for (const int rammer : {1, 11}) {
    RamRig rig(record::kSpeedRam, 1, 2, 10);
    const int target = rammer == 1 ? 11 : 1;
    // A strength of 10 is below the minimum blow of 17, so the target sinks whatever speed the
    // rammer has. That matters for ship 11, whose speed is not set here.
    rig.ship(target).strength = 10;
    rig.battle.random.queueDraws({0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    resolveRam(rig.battle, rammer, target);
    const int side = record::sideOfShip(rammer);
    EXPECT_EQ(rig.rec.sideScore[static_cast<std::size_t>(side)], 132) << rammer;
    EXPECT_EQ(rig.rec.sideScore[static_cast<std::size_t>(3 - side)], 0) << rammer;
    std::vector<double> want = CombatBattle::frequenciesOf(kRamTune);
    // The fanfare is that of the rammer's side and must follow the ram tune, so the two are joined
    // in this order before comparing.
    const auto fanfare =
        CombatBattle::frequenciesOf(side == record::kAthens ? kAthensFanfare : kSpartaFanfare);
    want.insert(want.end(), fanfare.begin(), fanfare.end());
    EXPECT_EQ(rig.soundingFrequencies(), want) << rammer;
  }
}

// Target 0 means no ship was struck. Ship 11 carries ship 1's rake mark, which rules out a ram by
// that same ship. Either way the call must return before it draws, prints or changes the record.
TEST(Ram, NothingHappensWithoutATargetOrAgainstTheShipItRaked) {
  for (const int target : {0, 11}) {
    RamRig rig(record::kSpeedRam, 1, 4);
    rig.ship(11).rakedBy = 1;
    const record::BattleRecord before = rig.rec;
    resolveRam(rig.battle, 1, target);
    EXPECT_EQ(rig.rec, before);
    EXPECT_EQ(rig.battle.random.drawCount(), 0u);
    EXPECT_EQ(rig.textRow(23), "");
  }
}

// The pairs listed join ships whose numbers differ by 10, so 3 with 14 is not among them. The draw
// of 0.9 would grapple, which leaves the full list as the only reason for refusal.
TEST(Grapple, AFullListTakesNoMorePairsAndTheRammerBacksWater) {
  CombatBattle rig(fixtures::openSea(9, 9));
  for (int i = 1; i <= kGrappleCapacity; ++i) {
    rig.battle.state.grappleShipA[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(1 + i % 9);
    rig.battle.state.grappleShipB[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(11 + i % 9);
  }
  rig.battle.state.grapplePairCount = kGrappleCapacity;
  // Comparing the whole state shows that neither the count nor a slot of the list was written, not
  // even past its end by one.
  const BattleState before = rig.battle.state;
  rig.battle.random.queueDraws({0.9f});
  tryGrapple(rig.battle, 3, 14);
  EXPECT_EQ(rig.battle.state, before);
  EXPECT_EQ(rig.ship(3).backWaterTurns, -2);
  EXPECT_EQ(rig.ship(3).grappled, 0);
  EXPECT_EQ(rig.ship(14).grappled, 0);
  EXPECT_EQ(rig.textRow(24), "");
}

TEST(Grapple, ThreeInTenGrapple) {
  struct Case {
    float r;
    bool grapples;
  };
  // The draw times 10 must reach 7. 0.7f lies a little under 0.7, but its product with 10 rounds
  // to 7 in single precision, so it is the edge case that still grapples.
  for (const Case c :
       {Case{0.69f, false}, Case{0.7f, true}, Case{0.99f, true}, Case{0.0f, false}}) {
    CombatBattle rig(fixtures::openSea(1, 1));
    rig.battle.random.queueDraws({c.r});
    tryGrapple(rig.battle, 1, 11);
    EXPECT_EQ(rig.battle.state.grapplePairCount, c.grapples ? 1 : 0) << c.r;
    EXPECT_EQ(rig.ship(1).backWaterTurns, c.grapples ? 0 : -2) << c.r;
  }
}

}  // namespace
}  // namespace zod::battle
