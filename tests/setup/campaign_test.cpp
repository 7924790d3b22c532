// The campaign arithmetic, the campaign file's exact line, and continuing a campaign from it.
#include <gtest/gtest.h>

#include "setup/campaign.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using testing::SetupSession;

struct NewCampaignCase {
  int difficulty;
  int ships;
  int pointsLeft;
};

class NewCampaign : public ::testing::TestWithParam<NewCampaignCase> {};

// 7200, 6600, 6000, 5400, 4800 points; ships at 1000 each, never more than six.
TEST_P(NewCampaign, BuysTheFleetFromThePointsOfTheDifficulty) {
  const CampaignValues c = newCampaignValues(GetParam().difficulty);
  EXPECT_EQ(c.carriedShips, GetParam().ships);
  EXPECT_EQ(c.points, GetParam().pointsLeft);
  EXPECT_EQ(c.capturedShips, 0);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, NewCampaign,
                         ::testing::Values(NewCampaignCase{1, 6, 1200}, NewCampaignCase{2, 6, 600},
                                           NewCampaignCase{3, 6, 0}, NewCampaignCase{4, 5, 400},
                                           NewCampaignCase{5, 4, 800}));

struct RefitCase {
  const char* name;
  int difficulty, carried, captured, points;
  int refitted, pointsLeft;
};

class Refit : public ::testing::TestWithParam<RefitCase> {};

TEST_P(Refit, TakesAsManyCapturedShipsAsThePointsAndTheFleetAllow) {
  const RefitCase r = GetParam();
  CampaignValues c;
  c.carriedShips = static_cast<std::int16_t>(r.carried);
  c.capturedShips = static_cast<std::int16_t>(r.captured);
  c.points = static_cast<std::int16_t>(r.points);
  refitCapturedShips(c, r.difficulty);
  EXPECT_EQ(c.capturedShips, r.refitted);
  EXPECT_EQ(c.points, r.pointsLeft);
  EXPECT_EQ(c.carriedShips, r.carried);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refit,
    ::testing::Values(
        // Refit cost 600: one ship affordable, 5 + 1 does not pass six.
        RefitCase{"OneAffordable", 2, 5, 3, 1000, 1, 400},
        // A full fleet refits nothing and spends nothing, however many were captured.
        RefitCase{"FullFleet", 3, 6, 4, 9000, 0, 9000},
        // Points for five, room for two.
        RefitCase{"RoomForTwo", 1, 4, 5, 10000, 2, 9000},
        RefitCase{"NoneCaptured", 3, 2, 0, 5000, 0, 5000},
        // Points below zero (a fleet bought on credit) pay for no ship and earn none.
        RefitCase{"PointsBelowZero", 2, 3, 2, -1300, 0, -1300}),
    [](const auto& c) { return std::string(c.param.name); });

struct StageCase {
  int stage;
  const char* fileName;
  int scenarioNumber;
};

class CampaignStages : public ::testing::TestWithParam<StageCase> {};

// The stage picks the next scenario: the last digit of (stage mod 10) + 1.
TEST_P(CampaignStages, PickTheirScenarioFile) {
  SetupSession rig("");
  rig.put(kCampaignFileName,
          " 1000 " + std::to_string(GetParam().stage) + "  5  3  17  1  4  2  0 \r\n");
  const Outcome outcome = loadCampaign(rig.con, rig.state);
  ASSERT_EQ(outcome.kind, Outcome::Kind::Menu) << outcome.message;
  EXPECT_EQ(rig.state.scenarioFileName, GetParam().fileName);
  EXPECT_EQ(rig.state.rec.scenarioNumber, GetParam().scenarioNumber);
  // The refit and the restored settings, the fatigue rates for the loaded speed.
  EXPECT_EQ(rig.state.campaign.capturedShips, 1);
  EXPECT_EQ(rig.state.campaign.points, 400);
  EXPECT_EQ(rig.state.rec.fleetSize[1], 6);
  EXPECT_EQ(rig.state.rec.backgroundColour, 17);
  EXPECT_EQ(rig.state.rec.paletteNumber, 1);
  EXPECT_EQ(rig.state.rec.fatigueRate[0], 3);  // 10 / 4, rounded
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CampaignStages,
    ::testing::Values(StageCase{10, "scen1.dat", 1}, StageCase{11, "scen2.dat", 2},
                      StageCase{12, "scen3.dat", 3}, StageCase{14, "scen5.dat", 5},
                      StageCase{15, "scen6.dat", 6}, StageCase{19, "scen0.dat", 10}));

TEST(LoadCampaign, AMissingFileIsRefused) {
  SetupSession rig("");
  const Outcome outcome = loadCampaign(rig.con, rig.state);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
  EXPECT_EQ(outcome.message, "No campaign to continue: campaign.dat is missing");
}

TEST(WriteCampaignFile, ReplacesTheFileWithTheValuesHeld) {
  SetupSession rig("");
  rig.put(kCampaignFileName, "old contents that are longer than the new line\r\n");
  rig.state.campaign.points = 0;
  rig.state.campaign.carriedShips = 6;
  rig.state.rec.campaignStage = 10;
  rig.state.rec.backgroundColour = 16;
  rig.state.rec.speedOfPlay = 3;
  rig.state.rec.difficulty = 3;
  std::string error;
  ASSERT_TRUE(writeCampaignFile(rig.state, error)) << error;
  EXPECT_EQ(rig.text(kCampaignFileName), " 0  10  6  0  16  0  3  3  0 \r\n");
}

}  // namespace
}  // namespace zod::setup
