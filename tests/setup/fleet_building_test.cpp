// Fleet building: commands, prices, limits, messages and bars, and the campaign file at "D".
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/campaign.h"
#include "setup/fleet_building.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;
using testing::ScenarioFields;

// Sparta's strength 40 gives the limit 53; Athens' endurance 300 against Sparta's 400.
struct FleetRig : testing::SetupSession {
  FleetRig(const std::string& keys, int points, int ships, int difficulty = 3)
      : SetupSession(keys) {
    atFleetBuilding({0, 30, 120, 300, 13, 50, 0, 40, 150, 400, 13, 40}, points, ships, difficulty);
  }
  // Runs fleet building until the keys run out at the command prompt.
  void runToPrompt() {
    EXPECT_TRUE(testing::ranOutOfKeys([&] { outcome = runFleetBuilding(con, state); }));
  }
  int athens(std::size_t a) const { return state.rec.sideAttribute[1][a]; }
  // Length of a bar: the shade blocks in its field on the row of ship r.
  int bar(int r, int column) const {
    const std::string text = cells(5 + r).substr(static_cast<std::size_t>(column - 1), 9);
    return static_cast<int>(std::count(text.begin(), text.end(), '\xB1'));
  }
  std::string message() const { return cells(25).substr(0, 38); }
  std::string pointsLine() const { return cells(3).substr(16, 22); }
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
  EXPECT_EQ(rig.cells(24).substr(0, 20), "Command? or (D)one  ");
  // Strength 40 of 53, marines 40 of 53, rowers 150 of 200, endurance 300 of 400.
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(rig.bar(r, 4), 6) << r;
    EXPECT_EQ(rig.bar(r, 13), 6) << r;
    EXPECT_EQ(rig.bar(r, 22), 6) << r;
    EXPECT_EQ(rig.bar(r, 31), 6) << r;
  }
}

struct CommandCase {
  const char* name;
  const char* keys;
  int points, ships;
  int pointsAfter, shipsAfter, strengthAfter;
  const char* message;  // row 25 once the keys are used up
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, LeaveTheirPointsFleetStrengthAndMessage) {
  const CommandCase c = GetParam();
  FleetRig rig(c.keys, c.points, c.ships);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.campaign.points, c.pointsAfter);
  EXPECT_EQ(rig.state.rec.fleetSize[1], c.shipsAfter);
  EXPECT_EQ(rig.athens(Attribute::Strength), c.strengthAfter);
  EXPECT_EQ(rig.message(), padded(c.message));
}

// Difficulty 3: ships 1400, attribute steps 140 a ship. Sparta's strength 40, limit 53.
INSTANTIATE_TEST_SUITE_P(
    Cases, Commands,
    ::testing::Values(
        CommandCase{"AddWithoutPoints", "A", 0, 6, 0, 6, 40, "You need 1400 to build another"},
        CommandCase{"RaiseWithoutPoints", "0", 0, 6, 0, 6, 40,
                    "You need 840 to increase attributes"},
        CommandCase{"RaiseOnePointShort", "0", 279, 2, 279, 2, 40,
                    "You need 280 to increase attributes"},
        CommandCase{"RaisePastTheLimit", "0 S 0 S 0 S", 30000, 1, 29720, 1, 56,
                    "Attribute S at maximum..."},
        CommandCase{"LowerBelowTheFloor", ". S . S . S . S", 0, 1, 420, 1, 22,
                    "Attribute S at minimum..."},
        // A raise and a lowering leave points and price as they were, the value a twentieth of
        // Sparta's higher.
        CommandCase{"RaiseThenLower", "0 S . S A", 1000, 1, 1000, 1, 42,
                    "You need 1400 to build another"},
        CommandCase{"RaisesMakeShipsDearer", "0 S 0 M A", 1000, 1, 720, 1, 48,
                    "You need 1680 to build another"},
        // Scrap refunds 1400; the raise costs 280 and lifts the price to 1540; adding pays that.
        CommandCase{"AddAfterScrapPaysTheCurrentPrice", "S 0 S A", 2000, 3, 1580, 3, 48, ""},
        CommandCase{"SixShipsAreTheMost", "A", 5000, 6, 5000, 6, 40, ""},
        CommandCase{"OneShipIsTheLeast", "S", 0, 1, 0, 1, 40, ""},
        // Any other key at the attribute prompt, lower case too, changes nothing and costs nothing.
        CommandCase{"OtherAttributeKeys", "0 s 0 x . m", 1000, 2, 1000, 2, 40, ""},
        CommandCase{"OtherCommandKeys", "a d Q Enter", 1000, 2, 1000, 2, 40, ""}),
    [](const auto& c) { return std::string(c.param.name); });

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

TEST(FleetBuilding, RowsBelowTheLastShipAreBlank) {
  FleetRig rig("S S", 0, 4);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.rec.fleetSize[1], 2);
  EXPECT_GT(rig.bar(2, 4), 0);
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(rig.cells(5 + r).substr(3, 35), std::string(35, ' ')) << r;
}

TEST(FleetBuilding, AnEmptyFleetGetsOneShipOnCredit) {
  FleetRig rig("", 500, 0);
  rig.runToPrompt();
  EXPECT_EQ(rig.state.rec.fleetSize[1], 1);
  EXPECT_EQ(rig.state.campaign.points, 500 - 1400);
}

TEST(FleetBuilding, DoneWritesTheCampaignFileAndDeploys) {
  FleetRig rig("A . S D", 2000, 5, 2);  // difficulty 2: ships 1200, steps 120 a ship
  ASSERT_FALSE(testing::ranOutOfKeys([&] { rig.outcome = runFleetBuilding(rig.con, rig.state); }));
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
  EXPECT_EQ(rig.text(kCampaignFileName), " 1520  10  5  0  16  0  3  2  0 \r\n");
}

TEST(FleetBuilding, DoneStaysWhenTheCampaignFileCannotBeWritten) {
  FleetRig rig("D", 0, 6);
  std::filesystem::create_directory(rig.dir() / kCampaignFileName);
  rig.runToPrompt();
  EXPECT_EQ(rig.message(), padded("campaign.dat could not be saved"));
}

TEST(FleetBuilding, ACampaignScenarioNeedsSixAthensPositions) {
  FleetRig rig("", 0, 2);
  ScenarioFields fields;  // three Athens positions
  rig.put("scen1.dat", fields.text());
  const Outcome outcome = runFleetBuilding(rig.con, rig.state);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
  EXPECT_NE(outcome.message.find("start positions for 3"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace zod::setup
