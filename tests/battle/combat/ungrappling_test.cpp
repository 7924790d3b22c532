// The ungrappling phase and the life of the grapple pair list.
#include <gtest/gtest.h>

#include "battle/combat/combat_values.h"
#include "battle/combat/grapple_list.h"
#include "battle/combat/phases.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct Entry {
  int a, b;
  bool operator==(const Entry&) const = default;
};

// Copies the used part of the list in list order. Slots count from 1, so slot 0 is skipped, and
// the count is taken as it stands: it must lie within the list when this is called.
std::vector<Entry> entries(const BattleState& state) {
  std::vector<Entry> out;
  for (int i = 1; i <= state.grapplePairCount; ++i) {
    out.push_back({state.grappleShipA[static_cast<std::size_t>(i)],
                   state.grappleShipB[static_cast<std::size_t>(i)]});
  }
  return out;
}

TEST(Ungrappling, StillGrappledPairsAreReportedAndCounted) {
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  // 0.9 x 20 = 18 is far above the separation limit of speedOfPlay + 2, so the pair holds.
  rig.battle.random.queueDraws({0.9f});
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(rig.textRow(25), "Ungrappling phase.....");
  EXPECT_EQ(entries(rig.battle.state), (std::vector<Entry>{{1, 11}}));
  EXPECT_EQ(rig.ship(1).grappled, -1);
  EXPECT_EQ(rig.ship(11).grappled, -1);
  // The summary counts ships, not pairs: two for each entry left.
  EXPECT_EQ(rig.textRow(24), " 2 ships are still grappled.");
  EXPECT_EQ(rig.pauses(), 4);  // two for the entry, two for the summary
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Enabled);
}

TEST(Ungrappling, SeparatedPairsGoFreeAndTheListEmpties) {
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.grapple(1, 11);
  rig.battle.random.queueDraws({0.1f});
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(rig.battle.state.grapplePairCount, 0);
  EXPECT_EQ(rig.ship(1).grappled, 0);
  EXPECT_EQ(rig.ship(11).grappled, 0);
  EXPECT_EQ(rig.textRow(24), "All ships now free.");
}

TEST(Ungrappling, EachEntryReportsItsOutcomeBeforeTheSummary) {
  // F10 stays live through the phase, so a scripted F10 runs its handler at the next pause:
  // there it reads the message row while the entry's message is still up.
  std::string keys;
  // 40 presses 4 ticks apart span 160 ticks, more than the 6 x 16 = 96 of the phase, so every
  // pause gets a press.
  for (int i = 0; i < 40; ++i) keys += "wait:4 F10 ";  // the phase lasts 6 pauses of 16 ticks
  CombatBattle rig(fixtures::openSea(2, 2), keys.c_str());
  std::vector<std::string> seen;
  rig.con.setKeyHandler(console::kEventF10, [&] {
    // Several presses fall within one pause, so a row is kept only when it differs from the last
    // one seen.
    if (seen.empty() || seen.back() != rig.textRow(24)) seen.push_back(rig.textRow(24));
  });
  rig.grapple(1, 11);
  rig.grapple(2, 12);
  rig.battle.random.queueDraws({0.1f, 0.9f});
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(seen,
            (std::vector<std::string>{" 1 and 11 are separated.", "ships 2 and 12 are grappled",
                                      " 2 ships are still grappled."}));
}

// Each speed is tried on both sides of its limit, clear of equality where float rounding would
// decide. At speed 5 the limit is 7: 0.34 gives 6.8 and separates, 0.36 gives 7.2 and holds.
TEST(Ungrappling, SeparationChanceGrowsWithTheSpeedOfPlay) {
  struct Case {
    int speedOfPlay;
    float r;
    bool separates;
  };
  // Separation when r x 20 < speedOfPlay + 2.
  for (const Case c : {Case{1, 0.1f, true}, Case{1, 0.2f, false}, Case{5, 0.34f, true},
                       Case{5, 0.36f, false}, Case{3, 0.24f, true}, Case{3, 0.26f, false}}) {
    record::BattleRecord rec = fixtures::openSea(1, 1);
    rec.speedOfPlay = static_cast<std::int16_t>(c.speedOfPlay);
    CombatBattle rig(std::move(rec));
    rig.grapple(1, 11);
    rig.battle.random.queueDraws({c.r});
    runUngrapplingPhase(rig.battle);
    EXPECT_EQ(rig.battle.state.grapplePairCount, c.separates ? 0 : 1)
        << c.speedOfPlay << " " << c.r;
  }
}

// Neither entry reaches a draw: the first names a captured ship, the second holds zeros. Both
// leave the list, and ship 1 must lose its flag although no separation was drawn for it.
TEST(Ungrappling, EntriesWithALostShipAreDroppedSilentlyAndFreeTheSurvivor) {
  CombatBattle rig(fixtures::openSea(2, 2));
  rig.grapple(1, 11);
  rig.grapple(2, 12);
  // Captured in another pair this turn.
  recordLoss(rig.rec, 11, record::kFateCaptured, record::Tally::CapturedByBoarding);
  rig.battle.state.grappleShipA[2] = 0;  // void after a capture
  rig.battle.state.grappleShipB[2] = 0;
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(rig.battle.random.drawCount(), 0u);
  EXPECT_EQ(rig.ship(1).grappled, 0);
  EXPECT_EQ(rig.battle.state.grapplePairCount, 0);
  // The list had entries when the phase began, so the summary still appears, unlike for a list
  // that starts empty.
  EXPECT_EQ(rig.textRow(24), "All ships now free.");
  EXPECT_EQ(rig.pauses(), 6);  // each entry costs two pauses, void ones included
}

TEST(Ungrappling, CompactionKeepsTheSurvivorsInOrder) {
  CombatBattle rig(fixtures::openSea(4, 4));
  rig.grapple(1, 11);
  rig.grapple(2, 12);
  rig.grapple(3, 13);
  rig.grapple(4, 14);
  // One draw per entry, in list order: entries 1 and 3 separate, 2 and 4 hold and move up to slots
  // 1 and 2.
  rig.battle.random.queueDraws({0.1f, 0.9f, 0.1f, 0.9f});
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(entries(rig.battle.state), (std::vector<Entry>{{2, 12}, {4, 14}}));
  EXPECT_EQ(rig.textRow(24), " 4 ships are still grappled.");
}

TEST(Ungrappling, ASeparationFreesAShipThatAnotherEntryStillHolds) {
  CombatBattle rig(fixtures::openSea(2, 1));
  rig.grapple(1, 11);
  rig.grapple(2, 11);
  // The first entry separates and clears the flags of 1 and 11. The second then holds, but does
  // not set the flag of 11 again, so only the list still shows that ship as grappled.
  rig.battle.random.queueDraws({0.1f, 0.9f});
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(entries(rig.battle.state), (std::vector<Entry>{{2, 11}}));
  EXPECT_EQ(rig.ship(11).grappled, 0);  // flags are per entry, not per ship
  EXPECT_EQ(rig.ship(1).grappled, 0);
  EXPECT_EQ(rig.ship(2).grappled, -1);
}

// Without entries the phase skips its title, pauses and summary alike, and F1 must still be
// enabled afterwards.
TEST(Ungrappling, AnEmptyListPrintsNothing) {
  CombatBattle rig(fixtures::openSea(1, 1));
  runUngrapplingPhase(rig.battle);
  EXPECT_EQ(rig.textRow(24), "");
  EXPECT_EQ(rig.textRow(25), "");
  EXPECT_EQ(rig.pauses(), 0);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Enabled);
}

TEST(GrappleList, AppendStopsAtCapacityAndCompactionKeepsOrder) {
  BattleState state;
  for (int i = 1; i <= kGrappleCapacity; ++i) EXPECT_TRUE(appendGrapplePair(state, i, 10 + i));
  // Comparing with a copy of the whole state shows that a refused append changes nothing, the
  // count included.
  const BattleState full = state;
  EXPECT_FALSE(appendGrapplePair(state, 1, 19));
  EXPECT_EQ(state, full);
  // A zero in grappleShipA alone makes an entry void. The slots chosen test a gap at the start,
  // two voids in a row and one near the end.
  for (const int i : {1, 4, 5, 10}) state.grappleShipA[static_cast<std::size_t>(i)] = 0;
  compactGrappleList(state);
  EXPECT_EQ(entries(state),
            (std::vector<Entry>{{2, 12}, {3, 13}, {6, 16}, {7, 17}, {8, 18}, {9, 19}}));
  // Compaction left six entries, so the freed room is usable again and the new pair becomes the
  // seventh.
  EXPECT_TRUE(appendGrapplePair(state, 1, 11));
  EXPECT_EQ(state.grapplePairCount, 7);
}

// A count of 40 reads as a full list, so the append is refused instead of writing past the end; -3
// reads as empty.
TEST(GrappleList, ACountOutsideTheListIsKeptInside) {
  BattleState state;
  state.grapplePairCount = 40;
  EXPECT_EQ(grappleEntriesInUse(state), kGrappleCapacity);
  EXPECT_FALSE(appendGrapplePair(state, 1, 11));
  state.grapplePairCount = -3;
  EXPECT_EQ(grappleEntriesInUse(state), 0);
}

}  // namespace
}  // namespace zod::battle
