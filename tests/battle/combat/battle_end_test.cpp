// The end of a battle: surrender and the results file.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <string>

#include "battle/combat/combat_values.h"
#include "battle/combat/phases.h"
#include "battle/core/battle_end.h"
#include "battle/core/tally_check.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/sounds.h"
#include "common/files/item_reader.h"
#include "common/record/results_file.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

using record::Tally;

// Sets one side's tallies: at start, sunk or surrendered, left map or aground, in play, captured.
void setTallies(record::BattleRecord& rec, int side, std::array<int, 5> counts) {
  const auto s = static_cast<std::size_t>(side);
  // The order here must stay that of the five counts in OutcomeCase. The kinds are named one by
  // one because Tally has a further kind, Unused, which is left as the record has it.
  const Tally::Kind kinds[5] = {Tally::AtStart, Tally::SunkOrSurrendered, Tally::LeftMapOrAground,
                                Tally::InPlay, Tally::CapturedByBoarding};
  for (int i = 0; i < 5; ++i) rec.lossTally[kinds[i]][s] = static_cast<std::int16_t>(counts[i]);
}

// One battle's final scores and tallies with the whole file they must produce. After the heading
// line, bytes holds a pair of lines, Athens then Sparta, for each tally kind: in "won" the pairs
// are 3 3, 1 1, 0 1, 2 0, 0 0 and 0 1, where the fifth is the kind setTallies does not set.
struct OutcomeCase {
  const char* name;
  int campaignStage;
  int athensScore, spartaScore;
  std::array<int, 5> athens, sparta;  // at start, sunk, left map or aground, in play, captured
  const char* bytes;
};

class ResultsFileBytes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ResultsFileBytes, ThirteenLinesInTallyOrder) {
  const OutcomeCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(3, 3));
  rig.rec.campaignStage = static_cast<std::int16_t>(c.campaignStage);
  rig.rec.sideScore[1] = static_cast<std::int16_t>(c.athensScore);
  rig.rec.sideScore[2] = static_cast<std::int16_t>(c.spartaScore);
  setTallies(rig.rec, 1, c.athens);
  setTallies(rig.rec, 2, c.sparta);
  ASSERT_TRUE(writeResultsFile(rig.battle));
  EXPECT_EQ(rig.text("RESULTS.dat"), c.bytes);
  // The exact listing also shows that the write leaves no temporary file beside the results.
  EXPECT_EQ(rig.listing(), (std::vector<std::string>{"RESULTS.dat"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFileBytes,
    ::testing::Values(
        OutcomeCase{"won",
                    0,
                    120,
                    45,
                    {3, 1, 0, 2, 0},
                    {3, 1, 1, 0, 1},
                    "\"Test waters\",\"Athens\",\"Sparta\",120,45,0\r\n"
                    "3\r\n3\r\n1\r\n1\r\n0\r\n1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"},
        // Athens captured a Spartan ship, then lost its last: line 13 is 1, line 8 is 0.
        OutcomeCase{"lost_after_a_capture",
                    12,
                    132,
                    -7,
                    {2, 1, 1, 0, 0},
                    {2, 0, 0, 1, 1},
                    "\"Test waters\",\"Athens\",\"Sparta\",132,-7,12\r\n"
                    "2\r\n2\r\n1\r\n0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n"}),
    CaseName{});

TEST(ResultsFile, SideNameWithACommaIsQuotedAndReadsBackWhole) {
  CombatBattle rig(fixtures::openSea(1, 1));
  // Without its quotes this name would read back as two items and shift everything after it.
  rig.rec.sideName[1] = "Athens, Piraeus";
  rig.rec.scenarioTitle = "The \"narrows\"";  // a quote cannot stand inside a quoted item
  ASSERT_TRUE(writeResultsFile(rig.battle));
  const std::string text = rig.text("RESULTS.dat");
  EXPECT_EQ(text.substr(0, text.find('\r')),
            "\"The 'narrows'\",\"Athens, Piraeus\",\"Sparta\",0,0,0");
  files::ItemReader reader(text, "RESULTS.dat");
  std::string title, first, second;
  ASSERT_TRUE(reader.readText(title) && reader.readText(first) && reader.readText(second));
  EXPECT_EQ(first, "Athens, Piraeus");
  EXPECT_EQ(second, "Sparta");
  std::int16_t n = 0;
  // Fifteen numbers follow the three texts: two scores and the campaign stage on the heading line,
  // then twelve tallies. Only their being readable matters here, so they share one variable.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(reader.readInt(n)) << reader.error();
  EXPECT_TRUE(reader.atEnd());
}

TEST(ResultsFile, ReplacesAnOlderFileWhateverTheCaseOfItsName) {
  CombatBattle rig(fixtures::openSea(1, 1));
  { std::ofstream(rig.dir() / "results.dat") << "stale"; }
  ASSERT_TRUE(writeResultsFile(rig.battle));
  // The older file's spelling survives, and a single entry shows that no second file was made
  // under the upper-case name.
  EXPECT_EQ(rig.listing(), (std::vector<std::string>{"results.dat"}));
  EXPECT_EQ(rig.text("results.dat"), record::formatResults(record::resultsOf(rig.rec)));
}

// A write made to fail in a chosen way, and the error number the player must see for it. Different
// causes may share a number: EROFS and EACCES both give 70.
struct FaultCase {
  const char* name;
  files::WriteFaults faults;
  int errorNumber;
};

class ResultsWriteFailure : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ResultsWriteFailure, LeavesNoFileAndReportsThroughTheErrorHandler) {
  const FaultCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(1, 1), "Enter");
  // The report names where the error happened, so the place is set before the write; the text
  // expected below ends in 6.
  rig.battle.place = Place::Recovery;
  { std::ofstream(rig.dir() / "RESULTS.dat") << "an older battle's results"; }
  EXPECT_FALSE(writeResultsFile(rig.battle, c.faults));
  // No half-written file, no temporary, and no older results to pass for this battle's.
  EXPECT_EQ(rig.listing(), std::vector<std::string>{});
  EXPECT_EQ(rig.textRow(24), "Error " + std::to_string(c.errorNumber) + " detected at 6");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsWriteFailure,
    ::testing::Values(FaultCase{"disk_full", {10, false, false, ENOSPC}, 61},
                      FaultCase{"write_protected", {std::nullopt, false, true, EROFS}, 70},
                      FaultCase{"permission", {std::nullopt, false, true, EACCES}, 70},
                      FaultCase{"device_error", {std::nullopt, true, false, EIO}, 57}),
    CaseName{});

TEST(EndBattle, AnUnwritableDirectoryIsReportedAndTheBattleStillEnds) {
  CombatBattle rig(fixtures::openSea(1, 1), "Enter");
  // The write has to fail here because its directory does not exist, with no injected fault
  // needed.
  rig.battle.gameDir = files::GameDir(rig.dir() / "no such directory");
  EXPECT_THROW(endBattle(rig.battle), BattleEnded);
  // Only the start of the message is compared, which leaves the error number open.
  EXPECT_EQ(rig.textRow(24).substr(0, 6), "Error ");
  EXPECT_FALSE(std::filesystem::exists(rig.dir() / "no such directory"));
}

TEST(EndBattle, WritesTheFileThenEnds) {
  CombatBattle rig(fixtures::openSea(1, 1));
  // endBattle leaves by throwing BattleEnded even on success, so the file must be complete before
  // the throw.
  EXPECT_THROW(endBattle(rig.battle), BattleEnded);
  EXPECT_EQ(rig.text("RESULTS.dat"), record::formatResults(record::resultsOf(rig.rec)));
}

TEST(Surrender, AnyOtherKeyChangesNothing) {
  for (const char* key : {"n", "Enter", "F7", "x"}) {
    CombatBattle rig(fixtures::openSea(2, 2), key);
    // Comparing with a copy of the whole record catches a change to any strength, score or tally,
    // not just the ones a surrender is expected to touch.
    const record::BattleRecord before = rig.rec;
    offerSurrender(rig.battle);
    EXPECT_EQ(rig.rec, before) << key;
    EXPECT_EQ(rig.textRow(23), "Battle continues...") << key;
    EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Enabled);
  }
}

TEST(Surrender, TheQuestionWaitsWithKeyEventsDisabled) {
  CombatBattle rig(fixtures::openSea(1, 1));
  // With no key scripted, the wait for an answer ends in ProgramExit, which lets the test inspect
  // the screen and key events as they stand while the question is open. F1 is disabled at that
  // point but F10 is not.
  EXPECT_THROW(offerSurrender(rig.battle), console::ProgramExit);  // no key to answer with
  EXPECT_EQ(rig.textRow(23), "Do you surrender? (y/n)");
  EXPECT_EQ(rig.con.keyEvent(console::kEventF1), console::KeyEventState::Disabled);
  EXPECT_EQ(rig.con.keyEvent(console::kEventF10), console::KeyEventState::Enabled);
}

TEST(Surrender, EveryShipAfloatIsGivenUpAndTheResultsFileWritten) {
  for (const char* yes : {"y", "Y"}) {
    // The temporary string lives until the constructor returns, so its characters are valid only
    // that long.
    CombatBattle rig(fixtures::openSea(3, 2), (std::string(yes) + " Enter").c_str());
    // Ship 2 is lost before the surrender and must keep its own fate and be counted once. That
    // leaves two ships to give up, hence two pauses and two awards of points.
    recordLoss(rig.rec, 2, record::kFateSank, Tally::SunkOrSurrendered);  // skipped
    rig.rec.sideScore[1] = 50;
    EXPECT_THROW(offerSurrender(rig.battle), BattleEnded);
    EXPECT_EQ(rig.ship(1).strength, record::kFateCaptured);
    EXPECT_EQ(rig.ship(2).strength, record::kFateSank);
    EXPECT_EQ(rig.ship(3).strength, record::kFateCaptured);
    EXPECT_EQ(rig.battle.state.battleOver, -1);
    EXPECT_EQ(tallyProblem(rig.rec), "");
    // Twice round(1.5 x 100) x 1.15 x 1.15 = 2 x 198.
    EXPECT_EQ(rig.rec.sideScore[2], 396);
    EXPECT_EQ(rig.pauses(), 2);  // sound off: one per surrendering ship
    // Surrendered ships carry the captured fate in their strength but are tallied with the sunk:
    // Athens' second pair entry is 3, one sunk and two surrendered, while the last pair, captured
    // by boarding, stays 0.
    EXPECT_EQ(rig.text("RESULTS.dat"),
              "\"Test waters\",\"Athens\",\"Sparta\",50,396,0\r\n"
              "3\r\n2\r\n3\r\n0\r\n0\r\n0\r\n0\r\n2\r\n0\r\n0\r\n0\r\n0\r\n");
  }
}

TEST(Surrender, WithSoundEachShipGetsTheSpartanFanfareAndNoPause) {
  record::BattleRecord rec = fixtures::openSea(2, 1);
  rec.soundLevel = 10;
  CombatBattle rig(std::move(rec), "y Enter");
  EXPECT_THROW(offerSurrender(rig.battle), BattleEnded);
  std::vector<double> want = CombatBattle::frequenciesOf(kSpartaFanfare);
  // The copy is needed because a vector may not insert a range of its own elements; growing it
  // could invalidate the iterators being read.
  const std::vector<double> once = want;
  want.insert(want.end(), once.begin(), once.end());
  EXPECT_EQ(rig.soundingFrequencies(), want);
  EXPECT_EQ(rig.pauses(), 0);
}

TEST(TurnEnd, CapturingTheLastShipStillRunsUngrapplingAndRecoveryBeforeTheEnd) {
  CombatBattle rig(fixtures::openSea(1, 1), "Enter");
  rig.grapple(1, 11);
  rig.ship(1).marines = 400;  // certain capture, whatever the draws
  // Starting from 0 makes the refill visible: the 2 expected below is the commandPointsPerStep
  // that CombatBattle sets.
  rig.ship(1).commandPoints = 0;
  EXPECT_THROW(runTurn(rig.battle), BattleEnded);
  EXPECT_EQ(rig.ship(11).strength, record::kFateCaptured);
  // Boarding only blanks the captured pair's entry and leaves the count at 1, so a count of 0
  // shows that the later phase ran although the battle was already decided.
  EXPECT_EQ(rig.battle.state.grapplePairCount, 0);  // the ungrappling phase compacted the list
  EXPECT_EQ(rig.ship(1).commandPoints, 2);          // the recovery phase refilled them
  EXPECT_EQ(rig.battle.state.battleOver, -1);
  EXPECT_EQ(rig.text("RESULTS.dat"),
            "\"Test waters\",\"Athens\",\"Sparta\",132,0,0\r\n"
            "1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
}

TEST(TallyCheck, NamesTheSideThatDoesNotAddUp) {
  record::BattleRecord rec = fixtures::openSea(3, 3);
  EXPECT_EQ(tallyProblem(rec), "");
  // Three ships started and only two are now accounted for, while side 1 still adds up, so the
  // message must name side 2.
  rec.lossTally[Tally::InPlay][2] = 2;  // a loss taken out of play but counted nowhere
  EXPECT_EQ(tallyProblem(rec),
            "side 2 (Sparta): at start 3, but sunk 0 + left map 0 + in play 2 + captured 0 = 2");
  // If this kind were summed, 2 + 1 would make 3 and hide the missing ship.
  rec.lossTally[Tally::Unused][2] = 1;  // kind 5 does not count
  EXPECT_NE(tallyProblem(rec), "");
#ifndef NDEBUG
  try {
    checkTallies(rec, TurnPhase::Boarding);
    // Reached only when checkTallies returns normally, so a check that stays silent fails the
    // test.
    ADD_FAILURE() << "no TallyError";
  } catch (const TallyError& e) {
    EXPECT_EQ(std::string(e.what()), "loss tallies after the boarding phase: " + tallyProblem(rec));
  }
  // The phases check at their end.
  CombatBattle rig(std::move(rec));
  EXPECT_THROW(runBoardingPhase(rig.battle), TallyError);
#else
  // With NDEBUG defined the same bad record must pass without an exception.
  EXPECT_NO_THROW(checkTallies(rec, TurnPhase::Boarding));
#endif
}

}  // namespace
}  // namespace zod::battle
