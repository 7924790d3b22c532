// Fleet building: commands, prices, limits, messages and bars, and the campaign file at "D".
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/campaign.h"
#include "setup/fleet_building.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;
using testing::ScenarioSpec;

// Sparta's strength 40 gives the limit 53; Athens' endurance 300 against Sparta's 400.
struct FleetRig : testing::SetupRig {
  FleetRig(const std::string& keys, int points, int ships, int difficulty = 3) : SetupRig(keys) {
    ScenarioSpec spec = ScenarioSpec::campaign();
    spec.attributes = {0, 30, 120, 300, 13, 50, 0, 40, 150, 400, 13, 40};
    put("scen1.dat", spec.text());
    state.rec.difficulty = static_cast<std::int16_t>(difficulty);
    state.rec.speedOfPlay = 3;
    state.rec.backgroundColour = 16;
    state.rec.campaignStage = 10;
    state.rec.scenarioNumber = 1;
    state.scenarioFileName = "scen1.dat";
    state.campaign.points = static_cast<std::int16_t>(points);
    state.campaign.carriedShips = static_cast<std::int16_t>(ships);
    state.rec.fleetSize[1] = static_cast<std::int16_t>(ships);
  }
  // Runs fleet building until the keys run out at the command prompt.
  void runToPrompt() {
    EXPECT_TRUE(runUntilKeysRunOut([&] { outcome = runFleetBuilding(con, state); }));
  }
  int athens(std::size_t a) const { return state.rec.sideAttribute[1][a]; }
  // Length of a bar: the shade blocks in its field on the row of ship r.
  int bar(int r, int column) const {
    const std::string text = row(5 + r).substr(static_cast<std::size_t>(column - 1), 9);
    return static_cast<int>(std::count(text.begin(), text.end(), '\xB1'));
  }
  std::string message() const { return row(25).substr(0, 38); }
  std::string pointsLine() const { return row(3).substr(16, 22); }
  Outcome outcome;
};

std::string padded(const std::string& s) {
  return s + std::string(38 - s.size(), ' ');
}

TEST(FleetBuilding, AthensStartsEqualToSpartaButForEndurance) {
  FleetRig rig("", 0, 6);
  rig.runToPrompt();
  EXPECT_EQ(rig.athens(Attribute::Strength), 40);
  EXPECT_EQ(rig.athens(Attribute::Marines), 40);
  EXPECT_EQ(rig.athens(Attribute::Rowers), 150);
  EXPECT_EQ(rig.athens(Attribute::ShipSize), 13);
  EXPECT_EQ(rig.athens(Attribute::Endurance), 300);
  EXPECT_EQ(rig.pointsLine(), " 0 points available   ");
  EXPECT_EQ(rig.row(24).substr(0, 20), "Command? or (D)one  ");
  // Strength 40 of 53, marines 40 of 53, rowers 150 of 200, endurance 300 of 400.
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(rig.bar(r, 4), 6) << r;
    EXPECT_EQ(rig.bar(r, 13), 6) << r;
    EXPECT_EQ(rig.bar(r, 22), 6) << r;
    EXPECT_EQ(rig.bar(r, 31), 6) << r;
  }
}

struct RefusalCase {
  const char* keys;
  int points, ships;
  const char* message;
  int pointsAfter;  // what the commands before the refused one left
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ShowTheirMessageOnRow25AndChangeNothing) {
  const RefusalCase c = GetParam();
  FleetRig rig(c.keys, c.points, c.ships);
  rig.runToPrompt();
  EXPECT_EQ(rig.message(), padded(c.message));
  EXPECT_EQ(rig.state.campaign.points, c.pointsAfter);
  EXPECT_EQ(rig.state.rec.fleetSize[1], c.ships);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Refusals,
    ::testing::Values(RefusalCase{"A", 0, 6, "You need 1400 to build another", 0},
                      RefusalCase{"0", 0, 6, "You need 840 to increase attributes", 0},
                      RefusalCase{"0", 279, 2, "You need 280 to increase attributes", 279},
                      RefusalCase{"0 S 0 S 0 S", 30000, 1, "Attribute S at maximum...", 29720},
                      RefusalCase{". M . M . M . M", 0, 1, "Attribute M at minimum...", 420}));

TEST(FleetBuilding, RaisesAndLowersByTheirShareOfSpartasValue) {
  struct Step {
    const char* keys;
    int strength;
    int bar;
  };
  // Raises from 40 give 48 and 56 (past the limit of 53); lowerings 34, 28 and then 22, since 28
  // is not below 0.7 x 40.
  for (const Step s : {Step{"0 S", 48, 7}, Step{"0 S 0 S", 56, 8}, Step{". S", 34, 5},
                       Step{". S . S", 28, 4}, Step{". S . S . S", 22, 3}}) {
    FleetRig rig(s.keys, 30000, 1);
    rig.runToPrompt();
    EXPECT_EQ(rig.athens(Attribute::Strength), s.strength) << s.keys;
    EXPECT_EQ(rig.bar(1, 4), s.bar) << s.keys;
    EXPECT_EQ(rig.message(), padded("")) << s.keys;
  }
}

TEST(FleetBuilding, RaisingThenLoweringKeepsPointsAndPriceButNotTheValue) {
  // 1000 points, one ship: a raise costs 140 and makes ships 1540; the lowering refunds both.
  FleetRig rig("0 S . S A", 1000, 1);
  rig.runToPrompt();
  EXPECT_EQ(rig.athens(Attribute::Strength), 42);  // 40 + 8 - 6: a twentieth of 40 higher
  EXPECT_EQ(rig.state.campaign.points, 1000);
  EXPECT_EQ(rig.message(), padded("You need 1400 to build another"));
}

TEST(FleetBuilding, EveryRaiseMakesLaterShipsDearer) {
  FleetRig rig("0 S 0 M A", 1000, 1);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.campaign.points, 720);
  EXPECT_EQ(rig.message(), padded("You need 1680 to build another"));
}

TEST(FleetBuilding, AddAndScrapTradeShipsAtTheCurrentPrice) {
  FleetRig rig("S 0 S A", 2000, 3);
  rig.runToPrompt();
  // Scrap refunds 1400; the raise costs 140 x 2 and lifts the price to 1540; adding pays that.
  EXPECT_EQ(rig.state.rec.fleetSize[1], 3);
  EXPECT_EQ(rig.state.campaign.points, 2000 + 1400 - 280 - 1540);
  EXPECT_EQ(rig.pointsLine(), " 1580 points available");
}

TEST(FleetBuilding, SixShipsAndOneShipAreLimitsWithoutAMessage) {
  FleetRig six("A", 5000, 6);
  six.runToPrompt();
  EXPECT_EQ(six.state.rec.fleetSize[1], 6);
  EXPECT_EQ(six.state.campaign.points, 5000);
  EXPECT_EQ(six.message(), padded(""));

  FleetRig one("S", 0, 1);
  one.runToPrompt();
  EXPECT_EQ(one.state.rec.fleetSize[1], 1);
  EXPECT_EQ(one.state.campaign.points, 0);
}

TEST(FleetBuilding, OtherKeysAtTheAttributePromptChangeNothing) {
  FleetRig rig("0 s 0 x . m", 1000, 2);
  rig.runToPrompt();
  EXPECT_EQ(rig.athens(Attribute::Strength), 40);
  EXPECT_EQ(rig.athens(Attribute::Marines), 40);
  EXPECT_EQ(rig.state.campaign.points, 1000);
  EXPECT_EQ(rig.message(), padded(""));
}

TEST(FleetBuilding, RowsBelowTheLastShipAreBlank) {
  FleetRig rig("S S", 0, 4);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.rec.fleetSize[1], 2);
  EXPECT_GT(rig.bar(2, 4), 0);
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(rig.row(5 + r).substr(3, 35), std::string(35, ' ')) << r;
}

TEST(FleetBuilding, AnEmptyFleetGetsOneShipOnCredit) {
  FleetRig rig("", 500, 0);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.rec.fleetSize[1], 1);
  EXPECT_EQ(rig.state.campaign.points, 500 - 1400);
}

TEST(FleetBuilding, DoneWritesTheCampaignFileAndDeploys) {
  FleetRig rig("A . S D", 2000, 5, 2);  // difficulty 2: ships 1200, steps 120 a ship
  ASSERT_FALSE(rig.runUntilKeysRunOut([&] { rig.outcome = runFleetBuilding(rig.con, rig.state); }));
  ASSERT_EQ(rig.outcome.kind, Outcome::Kind::Deployed);
  const record::BattleRecord& rec = rig.state.rec;
  EXPECT_EQ(rec.fleetSize[1], 6);
  EXPECT_EQ(rec.lossTally[record::Tally::AtStart][1], 6);
  EXPECT_EQ(rec.lossTally[record::Tally::InPlay][1], 6);
  // Strength 40 - 6 = 34: the weaker side now is Athens (Sparta's 40 at difficulty 2 unscaled).
  EXPECT_EQ(rec.sideAttribute[1][Attribute::Strength], 34);
  EXPECT_EQ(rec.weakThreshold, 7);
  EXPECT_EQ(rec.ships[6].strength, 34);
  EXPECT_EQ(rec.ships[6].posY, 300);
  EXPECT_EQ(rec.ships[7], record::ShipState{});
  // 2000 - 1200 + 120 x 6 = 1520; the lowering also cut the ship price.
  EXPECT_EQ(rig.get(kCampaignFileName), " 1520  10  5  0  16  0  3  2  0 \r\n");
}

TEST(FleetBuilding, DoneStaysWhenTheCampaignFileCannotBeWritten) {
  FleetRig rig("D", 0, 6);
  std::filesystem::create_directory(rig.dir / kCampaignFileName);
  rig.runToPrompt();
  EXPECT_EQ(rig.message(), padded("campaign.dat could not be saved"));
}

TEST(FleetBuilding, ACampaignScenarioNeedsSixAthensPositions) {
  FleetRig rig("", 0, 2);
  ScenarioSpec spec;  // three Athens positions
  rig.put("scen1.dat", spec.text());
  const Outcome outcome = runFleetBuilding(rig.con, rig.state);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
  EXPECT_NE(outcome.message.find("start positions for 3"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace zod::setup
