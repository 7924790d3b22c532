// A campaign played through: a new campaign from the main menu, fleet building left with "D",
// four battles each to its end, the recap after each, the campaign file booked from 10 to 14, and
// "C" at the main menu refusing campaign files it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/numeric/rounding.h"
#include "common/record/record_file.h"
#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

// After the strategic map: the final report, the winner screen, the high-score table (which asks
// for no name: fillHighScores) and the recap.
const std::string kThroughTheRecap =
    std::string(" Enter ") + kThroughTheBattle + " Enter Enter Space Enter";
// Title, "N", palette 1, speed 5, no sound, difficulty 3, and straight to sea.
const std::string kNewCampaign = "Enter N 1 5 n 3 D" + kThroughTheRecap;
// Title, "C", and straight to sea with the fleet the campaign file gives.
const std::string kContinue = "Enter C D" + kThroughTheRecap;

// Difficulty 3: 20 x 3 + 200 points for each ship lost off the map or aground, at most 8000.
constexpr int kStrandedShipCost = 260;
constexpr int kMostPoints = 8000;

// A seed on which Athens, given no orders, keeps enough ships afloat or stranded to go on.
constexpr std::uint32_t kSeed = 7;

class CampaignTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fillHighScores();
  }

  // The campaign file's values as the recap just booked them, checked against the results.
  void expectBooked(int stage, const record::CampaignValues& before) {
    const record::BattleResults res = results();
    const record::CampaignValues now = campaign();
    EXPECT_EQ(res.campaignStage, stage - 1) << "the battle carries the stage it was fought at";
    EXPECT_EQ(now.stage, stage);
    EXPECT_EQ(now.carriedShips, res.lossTally[4][1] + res.lossTally[3][1]);
    EXPECT_EQ(now.capturedShips, res.lossTally[6][2]);
    EXPECT_EQ(now.points,
              std::min(before.points - kStrandedShipCost * res.lossTally[3][1] + res.sideScore[1],
                       kMostPoints));
    EXPECT_EQ(now.backgroundColour, 16);
    EXPECT_EQ(now.paletteNumber, 0);
    EXPECT_EQ(now.speedOfPlay, 5);
    EXPECT_EQ(now.difficulty, 3);
    EXPECT_EQ(now.soundLevel, 0);
  }
};

// One run of the game a battle, "n" at the end of each: the files between the runs.
TEST_F(CampaignTest, FourBattlesOneRunEachBookTheStages10To14) {
  record::CampaignValues before;  // difficulty 3: six ships bought, no point left
  for (int battle = 1; battle <= 4; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    // The key after "n" is pressed during the pause after the farewell, for a dump of it.
    const Play run = play((battle == 1 ? kNewCampaign : kContinue) + " n Space", kSeed);
    ASSERT_EQ(run.status, 0) << run.lastDump();
    const int report = run.findDump("Final report of status.");
    const int winner = run.findDump("won by", report);
    ASSERT_GT(report, 0) << "the battle never ended";
    expectResultsMatchScreens(readFile(file("RESULTS.dat")), run.dump(report), run.dump(winner));
    // Stage 10 + k - 1 is fought on scen<k>.dat, whose first line is its title.
    const std::string scenario =
        std::string(ZOD_BUILD_DATA_DIR) + "/scen" + std::to_string(battle) + ".dat";
    EXPECT_EQ(readFile(scenario).rfind("\"" + results().scenarioTitle + "\"", 0), 0u) << scenario;
    EXPECT_GT(run.findDump("High scores: (Campaign)", winner), 0);
    EXPECT_EQ(run.findDump("Name for new high score?"), 0);

    // The recap shows what the campaign file now holds.
    const int recap = run.findDump("points for refit", winner);
    ASSERT_GT(recap, 0);
    const std::string shown = run.dump(recap);
    const record::CampaignValues now = campaign();
    EXPECT_EQ(numberAt(dumpRow(shown, 10), 7), now.carriedShips);
    EXPECT_EQ(numberAt(dumpRow(shown, 12), 7), now.capturedShips);
    EXPECT_EQ(numberAt(dumpRow(shown, 14), 7), now.points);
    EXPECT_EQ(shown.find("You've completed the campaign") != std::string::npos, battle == 4);
    EXPECT_EQ(shown.find("Too few resources"), std::string::npos);
    // Without refits or a ship bought, the battle sailed with the points booked before it.
    if (before.capturedShips == 0 && (battle == 1 || before.carriedShips > 0)) {
      expectBooked(10 + battle, before);
    } else {
      EXPECT_EQ(now.stage, 10 + battle);
    }

    // "n": the campaign is kept for later.
    const std::string farewell = run.dump(run.dumpCount() - 1);
    EXPECT_NE(farewell.find("Current campaign saved for"), std::string::npos) << farewell;
    EXPECT_NE(farewell.find("future play."), std::string::npos);
    before = now;
  }
}

// The whole campaign in one session: "y" at "Play again?" goes back to the title screen, and the
// session ends at the last "n". Each battle is fought as in a run of its own.
TEST_F(CampaignTest, FourBattlesInOneSessionWithPlayAgain) {
  // A session seed whose four battles (each on a seed of its own) see the campaign through.
  constexpr std::uint32_t kSessionSeed = 5;
  const Play run =
      play(kNewCampaign + " y " + kContinue + " y " + kContinue + " y " + kContinue + " n",
           kSessionSeed);
  ASSERT_EQ(run.status, 0) << run.lastDump();
  int at = 1;
  for (int battle = 1; battle <= 4; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    const int report = run.findDump("Final report of status.", at);
    const int recap = run.findDump("points for refit", report);
    const int closing = run.findDump("Play again? (y/n)", recap);
    ASSERT_GT(report, 0);
    ASSERT_GT(recap, 0);
    ASSERT_GT(closing, 0);
    EXPECT_EQ(run.dump(recap).find("You've completed the campaign") != std::string::npos,
              battle == 4);
    if (battle < 4) {
      // "y": the title screen again, then the main menu.
      EXPECT_NE(run.dump(closing + 1).find("Z O D !"), std::string::npos) << run.dump(closing + 1);
    }
    at = closing + 1;
  }
  EXPECT_EQ(run.findDump("Play again? (y/n)", at), 0);
  EXPECT_EQ(results().campaignStage, 13);
  const std::string booked = readFile(file("campaign.dat"));
  EXPECT_EQ(campaign().stage, 14);

  // The same four battles, one run each with the seed the session gave that battle, book the
  // same campaign.
  dir_ /= "again";
  std::filesystem::create_directories(dir_);
  fillHighScores();
  for (int battle = 1; battle <= 4; ++battle) {
    EXPECT_EQ(play((battle == 1 ? kNewCampaign : kContinue) + " n",
                   app::battleSeed(kSessionSeed, battle - 1))
                  .status,
              0);
  }
  EXPECT_EQ(readFile(file("campaign.dat")), booked);
}

// "D" in fleet building writes the campaign file before the battle; the battle is then fought from
// the record kelmir saved.
TEST_F(CampaignTest, DoneInFleetBuildingWritesTheFileBeforeTheBattle) {
  // The keys run out at the strategic map.
  EXPECT_EQ(play("Enter N 1 5 n 3 D", kSeed).status, 3);
  EXPECT_EQ(readFile(file("campaign.dat")), " 0  10  6  0  16  0  5  3  0 \r\n");
  EXPECT_FALSE(exists("RESULTS.dat"));
  ASSERT_TRUE(exists("battle.rec"));
  const Play battle = play(kThroughTheRecap + " n", kSeed, app::ProgramId::Battle);
  EXPECT_EQ(battle.status, 0);
  EXPECT_EQ(results().campaignStage, 10);
  EXPECT_EQ(campaign().stage, 11);
}

// Fleet building's commands, end to end: what the player buys and trades is what the battle gets.
TEST_F(CampaignTest, FleetBuildingCommandsReachTheBattle) {
  // Difficulty 1: six ships and 1200 points. Scrap one (+1000), raise strength (5 x 100), lower
  // marines (+5 x 100), buy a ship back at the price of the moment (1000 + 100 - 100), then "D".
  // The keys run out at the strategic map.
  const Play run = play("Enter N 1 5 n 1 S 0 S . M A D", kSeed);
  EXPECT_EQ(run.status, 3);
  record::BattleRecord rec;
  std::string error;
  ASSERT_TRUE(record::readRecordFile(file("battle.rec"), rec, error)) << error;
  const auto& athens = rec.sideAttribute[record::kAthens];
  const auto& sparta = rec.sideAttribute[record::kSparta];
  using record::Attribute;
  EXPECT_EQ(athens[Attribute::Strength], numeric::roundToInt(sparta[Attribute::Strength] * 1.2));
  EXPECT_EQ(athens[Attribute::Marines],
            numeric::roundToInt(sparta[Attribute::Marines] - 0.15 * sparta[Attribute::Marines]));
  EXPECT_EQ(athens[Attribute::Rowers], sparta[Attribute::Rowers]);
  EXPECT_EQ(rec.fleetSize[record::kAthens], 6);
  EXPECT_EQ(rec.lossTally[1][record::kAthens], 6);
  EXPECT_EQ(rec.campaignStage, 10);
  EXPECT_EQ(rec.weakThreshold, numeric::roundToInt(0.2 * std::min(athens[Attribute::Strength],
                                                                  sparta[Attribute::Strength])));
  // The points left go into the campaign file with the carried ships as the campaign began.
  const record::CampaignValues now = campaign();
  EXPECT_EQ(now.points, 1200);
  EXPECT_EQ(now.carriedShips, 6);
  EXPECT_EQ(now.difficulty, 1);
  // The fleet screen before "D": six rows of bars and the points line.
  const std::string fleet = run.dump(keyCount("Enter N 1 5 n 1 S 0 S . M A D"));
  EXPECT_NE(dumpRow(fleet, 3).find("1200 points available"), std::string::npos) << fleet;
  EXPECT_NE(dumpRow(fleet, 11).find("\xE2\x96\x92"), std::string::npos) << "a sixth row of bars";
}

// "C" refits captured ships with the points the file holds, before fleet building.
struct Refit {
  const char* name;
  const char* file;  // points, stage, carried, captured, colours, speed, difficulty, sound
  int points;        // left for fleet building, and written by "D"
  int captured;      // refitted, and written by "D"
  int fleet;
  friend void PrintTo(const Refit& c, std::ostream* out) { *out << c.name; }
};

class RefitTest : public GameTest, public ::testing::WithParamInterface<Refit> {};

TEST_P(RefitTest, ContinuingRefitsWhatThePointsPayFor) {
  const Refit& c = GetParam();
  put("campaign.dat", c.file);
  // "D" at once; the keys run out at the strategic map.
  EXPECT_EQ(play("Enter wait:50 C wait:50 D").status, 3);
  const record::CampaignValues now = campaign();
  EXPECT_EQ(now.points, c.points);
  EXPECT_EQ(now.capturedShips, c.captured);
  EXPECT_EQ(now.stage, 11);
  record::BattleRecord rec;
  std::string error;
  ASSERT_TRUE(record::readRecordFile(file("battle.rec"), rec, error)) << error;
  EXPECT_EQ(rec.fleetSize[record::kAthens], c.fleet);
  EXPECT_EQ(rec.campaignStage, 11);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefitTest,
    ::testing::Values(
        // Difficulty 3, a refit costs 700: both captured ships are paid for.
        Refit{"BothPaidFor", " 3000  11  3  2  16  0  5  3  0 \r\n", 1600, 2, 5},
        // Difficulty 2, a refit costs 600: 1000 points pay for one of three.
        Refit{"OneOfThree", " 1000  11  5  3  16  0  5  2  0 \r\n", 400, 1, 6},
        // Six ships carried: the fleet is full, nothing is refitted or spent.
        Refit{"FleetFull", " 5000  11  6  2  16  0  5  3  0 \r\n", 5000, 0, 6},
        // No ship at all: fleet building buys one (1400 at difficulty 3), points or not.
        Refit{"NoShipLeft", " 500  11  0  0  16  0  5  3  0 \r\n", -900, 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// A completed campaign may go on with scen5.dat: the recap says it is completed again and books
// stage 15.
TEST_F(CampaignTest, AFifthBattleIsBookedAsCompletedAgain) {
  put("campaign.dat", " 2000  14  4  0  16  0  5  3  0 \r\n");
  const Play run = play("Enter wait:50 C wait:50 D" + kThroughTheRecap + " n", kSeed);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(results().campaignStage, 14);
  const int recap = run.findDump("points for refit");
  ASSERT_GT(recap, 0);
  EXPECT_NE(run.dump(recap).find("You've completed the campaign"), std::string::npos);
  EXPECT_EQ(campaign().stage, 15);
}

// A campaign that has lost too much ends at the recap: the program ends there, without the closing
// question, and leaves the campaign file empty, which "C" then refuses.
TEST_F(CampaignTest, TooFewResourcesEndTheCampaignAtTheRecap) {
  // Seed 1: the second battle leaves two stranded ships and the points below zero.
  constexpr std::uint32_t kLosingSeed = 1;
  ASSERT_EQ(play(kNewCampaign + " n", kLosingSeed).status, 0);
  const record::CampaignValues before = campaign();
  ASSERT_EQ(before.stage, 11);
  ASSERT_EQ(before.capturedShips, 0) << "nothing to refit: the points sail as they are";
  // The key after the recap's is pressed during its closing pause, for a dump of it.
  const Play run = play(kContinue + " Space", kLosingSeed);
  EXPECT_EQ(run.status, 0);
  const int recap = run.findDump("Too few resources");
  ASSERT_GT(recap, 0) << run.lastDump();
  EXPECT_NE(dumpRow(run.dump(recap), 17).find("to continue..."), std::string::npos);
  EXPECT_EQ(dumpRow(run.dump(recap), 24).find("Press any key"), std::string::npos);
  EXPECT_EQ(run.findDump("Play again?"), 0);
  EXPECT_TRUE(exists("campaign.dat"));
  EXPECT_EQ(readFile(file("campaign.dat")), "");
  const record::BattleResults res = results();
  EXPECT_EQ(res.campaignStage, 11);
  const int points = before.points - kStrandedShipCost * res.lossTally[3][1] + res.sideScore[1];
  // Points below zero count toward zero, as the division does.
  EXPECT_LT(points / 1000 + res.lossTally[4][1] + res.lossTally[3][1] + res.lossTally[6][2], 2);

  const Play again = play("Enter wait:50 C wait:50 1");
  EXPECT_NE(again.dump(again.dumpCount() - 1).find("is empty"), std::string::npos);
}

// "C" with a campaign file that cannot be continued: a message under the main menu, which waits
// for the next command, and the file as it was.
struct UnusableCampaign {
  const char* name;
  std::optional<std::string> contents;  // nullopt: no file at all
  const char* message;                  // on rows 24 and 25
  friend void PrintTo(const UnusableCampaign& c, std::ostream* out) { *out << c.name; }
};

class ContinueRefusedTest : public GameTest,
                            public ::testing::WithParamInterface<UnusableCampaign> {};

TEST_P(ContinueRefusedTest, ShowsWhyAndWaitsAtTheMenu) {
  const UnusableCampaign& c = GetParam();
  if (c.contents) put("campaign.dat", *c.contents);
  // "1" at the menu that comes back: the palette menu of a single battle, where the keys run out.
  // The waits hold each key back until the program asks for it, so that a dump shows the menu.
  const Play run = play("Enter wait:50 C wait:50 1");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.lastDump().find("Which palette?"), std::string::npos) << run.lastDump();
  const std::string screen = run.dump(run.dumpCount() - 1);
  EXPECT_NE(dumpRow(screen, 21).find("Your command?"), std::string::npos) << screen;
  EXPECT_NE((dumpRow(screen, 24) + " " + dumpRow(screen, 25)).find(c.message), std::string::npos)
      << screen;
  EXPECT_EQ(exists("campaign.dat"), c.contents.has_value());
  if (c.contents) {
    EXPECT_EQ(readFile(file("campaign.dat")), *c.contents);
  }
  EXPECT_FALSE(exists("battle.rec"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContinueRefusedTest,
    ::testing::Values(
        UnusableCampaign{"Missing", std::nullopt, "is missing"},
        UnusableCampaign{"Empty", "", "is empty"},
        UnusableCampaign{"Garbled", "garbage here\r\n", "not a number"},
        UnusableCampaign{"Short", " 1  2 \r\n", "ends before"},
        // Stage 10: a campaign begun whose first battle was never booked; no message at all.
        UnusableCampaign{"FirstBattleNeverBooked", " 0  10  6  0  16  0  5  3  0 \r\n", ""},
        // Stage 15 would be fought on scen6.dat, which the game does not have.
        UnusableCampaign{"PastTheLastScenario", " 500  15  3  0  16  0  5  3  0 \r\n",
                         "scen6.dat not found"}),
    [](const auto& param) { return std::string(param.param.name); });

// A file at stage 0 starts a new campaign with its own colours: the options come next, no palette.
TEST_F(CampaignTest, ContinuingStage0StartsANewCampaignWithoutThePalette) {
  put("campaign.dat", " 500  0  6  0  17  1  4  2  10 \r\n");
  const Play run = play("Enter wait:50 C wait:50 5 n 3 D");
  EXPECT_EQ(run.status, 3);  // at the strategic map
  EXPECT_EQ(run.findDump("Which palette?"), 0);
  const record::CampaignValues now = campaign();
  EXPECT_EQ(now.speedOfPlay, 5);  // the first key after "C" went to the options
  EXPECT_EQ(now.stage, 10);
  EXPECT_EQ(now.points, 0);
  EXPECT_EQ(now.carriedShips, 6);
  EXPECT_EQ(now.backgroundColour, 17);
  EXPECT_EQ(now.paletteNumber, 1);
}

}  // namespace
}  // namespace zod::game_test
