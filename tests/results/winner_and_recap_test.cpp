// The winner screen and the campaign recap's booking rules.
#include <gtest/gtest.h>

#include "results/campaign_recap.h"
#include "results/winner_screen.h"
#include "results_rig.h"

namespace zod::results {
namespace {

using testing::DatedConsole;
using Tally = record::Tally;

// Sides are numbered from 1, Athens then Sparta, so index 0 of the side arrays is left alone. The
// scores are narrowed to 16 bits and must lie within -32768..32767. The tallies are left for each
// test to fill.
record::BattleResults scored(int athens, int sparta) {
  record::BattleResults r;
  r.scenarioTitle = "Arginusae";
  r.sideName[1] = "Athens";
  r.sideName[2] = "Sparta";
  r.sideScore[1] = static_cast<std::int16_t>(athens);
  r.sideScore[2] = static_cast<std::int16_t>(sparta);
  return r;
}

struct WinnerCase {
  int athens, sparta;
  const char* line;  // row 18 from column 11
};

class WinnerLine : public ::testing::TestWithParam<WinnerCase> {};

TEST_P(WinnerLine, NamesTheSideThatScoredMoreAndATieGoesToSparta) {
  record::BattleResults r = scored(GetParam().athens, GetParam().sparta);
  // Each row is {unused, Athens, Sparta}.
  r.lossTally[Tally::AtStart] = {0, 4, 5};
  r.lossTally[Tally::SunkOrSurrendered] = {0, 1, 2};
  r.lossTally[Tally::CapturedByBoarding] = {0, 0, 1};
  r.lossTally[Tally::LeftMapOrAground] = {0, 2, 0};
  r.lossTally[Tally::InPlay] = {0, 1, 2};
  // With no keys scripted, the first wait ends the run by an exception, and the finished screen
  // stays in the console to be read.
  DatedConsole rig("");
  EXPECT_THROW(showWinner(rig.con, ".", r), console::ProgramExit);  // stopped at its key wait
  // Strings count from 0 but screen columns from 1, so substr(10) starts at column 11, the same
  // cell that foreground(18, 11) reads.
  EXPECT_EQ(rig.row(18).substr(10), GetParam().line);
  EXPECT_EQ(rig.foreground(18, 11), 12);
  EXPECT_EQ(rig.row(4).substr(10), "Arginusae");
  EXPECT_EQ(rig.foreground(4, 11), 14);
  // Athens' count from column 23 in light cyan, Sparta's from 28 in light green.
  const std::array<std::pair<int, const char*>, 5> rows = {
      {{10, " 4    5"}, {11, " 1    2"}, {12, " 0    1"}, {14, " 2    0"}, {16, " 1    2"}}};
  // In " 4    5", taken from column 23, the digits fall in columns 24 and 29, which is where the
  // two colours are read.
  for (const auto& [row, counts] : rows) {
    EXPECT_EQ(rig.row(row).substr(22, 7), counts) << row;
    EXPECT_EQ(rig.foreground(row, 24), 11) << row;
    EXPECT_EQ(rig.foreground(row, 29), 10) << row;
  }
}

// The margin is the higher score minus the lower, even when both are negative: -10 - (-30) = 20.
// The last case gives 32767 + 32768 = 65535, which a signed 16-bit margin could not hold.
INSTANTIATE_TEST_SUITE_P(Scores, WinnerLine,
                         ::testing::Values(WinnerCase{120, 45, "Athens won by 75"},
                                           WinnerCase{45, 120, "Sparta won by 75"},
                                           WinnerCase{60, 60, "Sparta won by 0"},
                                           WinnerCase{-10, -30, "Athens won by 20"},
                                           WinnerCase{32767, -32768, "Athens won by 65535"}));

// Expected points are points + score1 - stranded x (20 x difficulty + 200), held to the cap;
// expected carried ships are inPlay + stranded.
struct BookingCase {
  const char* name;
  int points, difficulty, score1;
  int inPlay, stranded, captured;
  int wantPoints, wantCarried;
};

class Booking : public ::testing::TestWithParam<BookingCase> {};

TEST_P(Booking, CarriesShipsChargesStrandedOnesAndCapsThePoints) {
  const BookingCase& c = GetParam();
  record::BattleResults r = scored(c.score1, 0);
  r.lossTally[Tally::InPlay][1] = static_cast<std::int16_t>(c.inPlay);
  r.lossTally[Tally::LeftMapOrAground][1] = static_cast<std::int16_t>(c.stranded);
  r.lossTally[Tally::CapturedByBoarding][2] = static_cast<std::int16_t>(c.captured);
  r.lossTally[Tally::CapturedByBoarding][1] = 4;  // Athens' own losses are not Sparta's captures
  // The old counts of 9 carried and 9 captured ships must be replaced by this battle's, not added
  // to. Stage 11 must become 12, while the colours, speed, difficulty and sound level pass through
  // unchanged.
  const record::CampaignValues before{static_cast<std::int16_t>(c.points),     11, 9, 9, 16, 1, 3,
                                      static_cast<std::int16_t>(c.difficulty), 2};
  const record::CampaignValues after = bookBattle(before, r);
  EXPECT_EQ(after.points, c.wantPoints);
  EXPECT_EQ(after.carriedShips, c.wantCarried);
  EXPECT_EQ(after.capturedShips, c.captured);
  EXPECT_EQ(after.stage, 12);
  EXPECT_EQ(after.backgroundColour, 16);
  EXPECT_EQ(after.paletteNumber, 1);
  EXPECT_EQ(after.speedOfPlay, 3);
  EXPECT_EQ(after.difficulty, c.difficulty);
  EXPECT_EQ(after.soundLevel, 2);
}

// The first case makes 7000 + 2500 = 9500, cut to 8000. At difficulty 5 a stranded ship costs 300,
// so 100 - 50 - 2 x 300 = -550. At difficulty 30 the cap of 35000 is itself beyond 16 bits, so
// 32000 + 32767 must stop at 32767.
INSTANTIATE_TEST_SUITE_P(
    Cases, Booking,
    ::testing::Values(BookingCase{"CappedAtDifficulty3", 7000, 3, 2500, 4, 0, 0, 8000, 4},
                      BookingCase{"JustUnderTheCap", 5000, 3, 2999, 4, 0, 0, 7999, 4},
                      BookingCase{"CapFollowsDifficulty", 6000, 1, 1000, 1, 0, 0, 6000, 1},
                      // Each ship off the map or aground is carried and costs 20 x 2 + 200.
                      BookingCase{"StrandedShipsCostPoints", 1000, 2, 300, 2, 3, 1, 580, 5},
                      BookingCase{"PointsMayGoNegative", 100, 5, -50, 0, 2, 0, -550, 2},
                      BookingCase{"ExtremeScoreSaturates", 32000, 30, 32767, 0, 0, 0, 32767, 0}),
    testing::CaseName());

TEST(Booking, TheCapIsAThousandADifficultyLevelAboveFiveThousand) {
  EXPECT_EQ(pointsCap(1), 6000);
  EXPECT_EQ(pointsCap(3), 8000);
  EXPECT_EQ(pointsCap(5), 10000);
}

TEST(Booking, ResourcesAreThousandsOfPointsPlusShipsAndTwoAreNeeded) {
  struct Case {
    int points, carried, captured;
    bool tooFew;
  };
  // Only whole thousands count: 999 points and one ship make 0 + 1, too few. Negative points round
  // toward zero, so -999 takes nothing from two ships, while -1999 takes one and leaves 1.
  // Rounding down would turn -999 into -1 and fail its case.
  for (const Case c : {Case{1500, 0, 0, true}, Case{2000, 0, 0, false}, Case{999, 1, 0, true},
                       Case{999, 1, 1, false}, Case{0, 2, 0, false}, Case{-1999, 2, 0, true},
                       Case{-999, 2, 0, false}}) {
    record::CampaignValues v;
    v.points = static_cast<std::int16_t>(c.points);
    v.carriedShips = static_cast<std::int16_t>(c.carried);
    v.capturedShips = static_cast<std::int16_t>(c.captured);
    EXPECT_EQ(tooFewResources(v), c.tooFew) << c.points << " " << c.carried << " " << c.captured;
  }
}

}  // namespace
}  // namespace zod::results
