// Reading scenario files into the record: items, difficulty, coastline, markers, fleet sizes, and
// the files that must be refused.
#include <gtest/gtest.h>

#include "setup/scenario_file.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;
using testing::ScenarioFields;
using testing::SetupSession;

// A single battle of scenario 1 at difficulty 3 (factors 1.0) unless a test says otherwise.
struct ScenarioRig : SetupSession {
  // The difficulty and scenario number must be in the state before a read: the first picks the
  // scaling factors, and scenario 0 asks for fleet sizes at the keyboard. Tests that expect no
  // prompt leave the keys empty.
  explicit ScenarioRig(const std::string& keys = "") : SetupSession(keys) {
    state.rec.difficulty = 3;
    state.rec.scenarioNumber = 1;
    state.scenarioFileName = "scen1.dat";
  }
  // Writes the fields under the file name held in the state at that moment, then reads them back,
  // so a test that wants another scenario must change the name before calling this.
  bool read(const ScenarioFields& fields, std::string& error) {
    put(state.scenarioFileName, fields.text());
    return readScenarioFile(con, state, error);
  }
};

TEST(ScenarioFile, ReadsEveryItemIntoTheRecordAndStartPositions) {
  ScenarioRig rig;
  std::string error;
  ASSERT_TRUE(rig.read(ScenarioFields{}, error)) << error;
  const record::BattleRecord& rec = rig.state.rec;
  EXPECT_EQ(rec.scenarioTitle, "Off Sybota, at dawn");  // a quoted title keeps its comma
  EXPECT_EQ(rec.sideName[1], "Athens");
  EXPECT_EQ(rec.sideName[2], "Corinth");
  EXPECT_EQ(rec.mapWidth, 640);
  EXPECT_EQ(rec.mapHeight, 400);
  EXPECT_EQ(rec.fleetSize[1], 3);
  EXPECT_EQ(rec.fleetSize[2], 3);
  for (std::size_t s = 1; s <= 2; ++s) {
    EXPECT_EQ(rec.lossTally[record::Tally::AtStart][s], 3);
    EXPECT_EQ(rec.lossTally[record::Tally::InPlay][s], 3);
  }
  EXPECT_EQ(rec.weakThreshold, 20);
  EXPECT_EQ(rig.state.start.startHeading[1], 1);
  EXPECT_EQ(rig.state.start.startHeading[2], 4);
  // Start positions share the ship slots' numbering: index 3 is Athens' third ship and index 13 is
  // Sparta's third.
  EXPECT_EQ(rig.state.start.startX[3], 100);
  EXPECT_EQ(rig.state.start.startY[3], 150);
  EXPECT_EQ(rig.state.start.startX[13], 500);
  EXPECT_EQ(rig.state.start.startY[13], 150);
  // Only fleetSize[2] Sparta positions are read, though the file lists five.
  EXPECT_EQ(rig.state.start.startX[14], 0);
  // Counts the positions found for Athens, which is kept apart from the fleet size because a
  // campaign fleet can differ from the number of positions in the file.
  EXPECT_EQ(rig.state.athensPositions, 3);
}

TEST(ScenarioFile, CoastlinePointsMoveToTheirSquareAndStayOnTheMap) {
  ScenarioRig rig;
  ScenarioFields fields;
  // (0, 0) -> (-11, -11) -> (0, 0); (1, 1) -> (9, 9); (40, 30) -> (789, 589) -> the map's edge.
  fields.coast = {{0, 0}, {1, 1}, {40, 30}, {-2, 5}};
  fields.land = {{1, 1}, {40, 30}};  // land fill points are not clamped
  std::string error;
  ASSERT_TRUE(rig.read(fields, error)) << error;
  const record::BattleRecord& rec = rig.state.rec;
  ASSERT_EQ(rec.coastPointCount, 4);
  const int want[][2] = {{0, 0}, {9, 9}, {640, 400}, {0, 89}};
  // The record's point arrays count from 1 while the expected list counts from 0, hence the k - 1.
  for (std::size_t k = 1; k <= 4; ++k) {
    EXPECT_EQ(rec.coastX[k], want[k - 1][0]) << k;
    EXPECT_EQ(rec.coastY[k], want[k - 1][1]) << k;
  }
  ASSERT_EQ(rec.landFillCount, 2);
  EXPECT_EQ(rec.landFillX[1], 20);
  EXPECT_EQ(rec.landFillY[1], 20);
  EXPECT_EQ(rec.landFillX[2], 800);
  EXPECT_EQ(rec.landFillY[2], 600);
}

TEST(ScenarioFile, MarkerPairsAreSkippedOnlyWhenTheFlagIsSet) {
  // With flag 0 a single number follows; with flag 1 that number is followed by three pairs.
  // Handling the flag wrongly would shift later items: unskipped pairs would put 3 and 4 where
  // other values belong, and a needless skip would swallow six real numbers.
  for (const std::vector<int>& marker :
       {std::vector<int>{0, 7}, std::vector<int>{1, 7, 3, 4, 5, 6, 7, 8}}) {
    // A new rig for each variant keeps the start positions of the first read from satisfying the
    // checks of the second.
    ScenarioRig rig;
    ScenarioFields fields;
    fields.marker = marker;
    std::string error;
    ASSERT_TRUE(rig.read(fields, error)) << error;
    EXPECT_EQ(rig.state.start.startX[1], 100) << marker[0];
    EXPECT_EQ(rig.state.start.startY[1], 50) << marker[0];
    EXPECT_EQ(rig.state.start.startX[11], 500) << marker[0];
  }
}

TEST(ScenarioFile, AnUnquotedTitleEndsAtItsFirstComma) {
  ScenarioRig rig;
  ScenarioFields fields;
  // The text after the comma is not dropped but becomes the next item, side 1's name. That is why
  // sideNames supplies just one name here, which lands on side 2.
  fields.title = "Sybota, Athens";
  fields.sideNames = "Corinth";
  std::string error;
  ASSERT_TRUE(rig.read(fields, error)) << error;
  EXPECT_EQ(rig.state.rec.scenarioTitle, "Sybota");
  EXPECT_EQ(rig.state.rec.sideName[1], "Athens");
  EXPECT_EQ(rig.state.rec.sideName[2], "Corinth");
}

struct DifficultyCase {
  int difficulty;
  int athensMarines, spartaMarines;  // from 10 and 5
  int athensStrength, spartaStrength;
};

class DifficultyScaling : public ::testing::TestWithParam<DifficultyCase> {};

// Products are taken in single precision: 10 x 1.15 is exactly 11.5 there (and rounds up), while
// 5 x 0.9 is 4.5.
TEST_P(DifficultyScaling, ScalesEveryAttributeButStrength) {
  // The single-precision rule matters for Athens at difficulty 1. The float nearest 1.15 lies
  // slightly below it, so widening it to double before multiplying by 10 gives about 11.4999998,
  // which rounds to 11 instead of the expected 12.
  const DifficultyCase c = GetParam();
  ScenarioRig rig;
  rig.state.rec.difficulty = static_cast<std::int16_t>(c.difficulty);
  ScenarioFields fields;
  // Six values for Athens, then six for Sparta. Marines are second in each group and strength is
  // last, so Athens has 10 marines and strength 100, Sparta 5 and 60.
  fields.attributes = {0, 10, 150, 400, 13, 100, 0, 5, 150, 400, 13, 60};
  std::string error;
  ASSERT_TRUE(rig.read(fields, error)) << error;
  const auto& a = rig.state.rec.sideAttribute;
  EXPECT_EQ(a[1][Attribute::Marines], c.athensMarines);
  EXPECT_EQ(a[2][Attribute::Marines], c.spartaMarines);
  EXPECT_EQ(a[1][Attribute::Strength], c.athensStrength);
  EXPECT_EQ(a[2][Attribute::Strength], c.spartaStrength);
  EXPECT_EQ(rig.state.rec.weakThreshold, 12);  // a fifth of the weaker side's 60
}

// Sparta's 5 marines show the rounding: 5 x 1.1 = 5.5 and 5 x 1.15 = 5.75 both give 6 at
// difficulties 4 and 5. The strengths stay at 100 and 60 throughout, so the weak threshold is the
// same at every level.
INSTANTIATE_TEST_SUITE_P(Levels, DifficultyScaling,
                         ::testing::Values(DifficultyCase{1, 12, 5, 100, 60},
                                           DifficultyCase{2, 11, 5, 100, 60},
                                           DifficultyCase{3, 10, 5, 100, 60},
                                           DifficultyCase{4, 10, 6, 100, 60},
                                           DifficultyCase{5, 9, 6, 100, 60}));

TEST(ScenarioFile, ACampaignKeepsItsOwnAthensFleetSize) {
  ScenarioRig rig;
  // The stage and the fleet size must be set before the read, since they make the reader keep
  // these five ships. The loss tally has to follow the kept size, while the position count still
  // reports all six places in the file, as fleet building may grow the fleet to six.
  rig.state.rec.campaignStage = 10;
  rig.state.rec.fleetSize[1] = 5;
  std::string error;
  ASSERT_TRUE(rig.read(ScenarioFields::campaign(), error)) << error;
  EXPECT_EQ(rig.state.rec.fleetSize[1], 5);
  EXPECT_EQ(rig.state.rec.lossTally[record::Tally::AtStart][1], 5);
  EXPECT_EQ(rig.state.athensPositions, 6);
}

TEST(ScenarioFile, ScenarioZeroAsksBothFleetSizesAndClampsThem) {
  // One key per prompt, Athens first: 0 is raised to 1 and 7 lowered to 5. The answers replace the
  // fleet sizes of 3 that this file gives a numbered scenario, so Sparta's positions are now read
  // up to slot 15.
  ScenarioRig rig("0 7");
  rig.state.rec.scenarioNumber = 0;
  rig.state.scenarioFileName = "scen0.dat";
  std::string error;
  ASSERT_TRUE(rig.read(ScenarioFields{}, error)) << error;
  EXPECT_EQ(rig.state.rec.fleetSize[1], 1);
  EXPECT_EQ(rig.state.rec.fleetSize[2], 5);
  EXPECT_EQ(rig.cells(21).substr(2, 36), "Number of ships for Athens? (1-5) 1 ");
  // The second prompt names side 2 as the file calls it.
  EXPECT_EQ(rig.cells(23).substr(2, 37), "Number of ships for Corinth? (1-5) 5 ");
  EXPECT_EQ(rig.state.start.startX[15], 500);
  EXPECT_EQ(rig.state.start.startY[15], 250);
}

struct BadScenario {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*spoil)(ScenarioFields&);
  const char* expected;  // a piece of the message
};

class BadScenarios : public ::testing::TestWithParam<BadScenario> {};

TEST_P(BadScenarios, AreRefusedWithAMessageAndLeaveTheStateAlone) {
  ScenarioRig rig;
  rig.state.rec.campaignStage = 10;  // a campaign brings five ships
  rig.state.rec.fleetSize[1] = 5;
  // Each case starts from a campaign file that reads correctly and spoils one thing in it, so the
  // refusal can be traced to that fault.
  ScenarioFields fields = ScenarioFields::campaign();
  GetParam().spoil(fields);
  // Copied after the rig is set up and before the read. Some faults, such as a missing Sparta
  // position, come to light late in the file, and even then no part of the scenario may have
  // reached the record or the Athens and Sparta start positions.
  const SetupState before = rig.state;
  std::string error;
  EXPECT_FALSE(rig.read(fields, error));
  EXPECT_NE(error.find("scen1.dat"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_EQ(rig.state.rec, before.rec);
  EXPECT_EQ(rig.state.start.startX, before.start.startX);
}

// Attributes are numbered from 1 within each side in the messages: index 11 of the list is
// Sparta's sixth, index 1 Athens' second. An Athens count of 10 is refused even though a campaign
// brings its own fleet size. In the last case the extra line puts an x where a number is due.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadScenarios,
    ::testing::Values(
        BadScenario{"TooManyCoastPoints",
                    [](ScenarioFields& s) {
                      s.coast = testing::Points(51, {1, 1});
                    },
                    "coastline point count"},
        BadScenario{"TooManyLandPoints",
                    [](ScenarioFields& s) {
                      s.land = testing::Points(21, {1, 1});
                    },
                    "land fill point count"},
        BadScenario{"TooManyAthensShips", [](ScenarioFields& s) { s.athensCount = 10; },
                    "Athens ship count"},
        BadScenario{"TooManySpartaShips", [](ScenarioFields& s) { s.spartaCount = 10; },
                    "Sparta ship count"},
        BadScenario{"NoSpartaShips", [](ScenarioFields& s) { s.spartaCount = 0; },
                    "Sparta ship count"},
        BadScenario{"HeadingSeven", [](ScenarioFields& s) { s.headingS = 7; }, "Sparta heading"},
        BadScenario{"StrengthZero", [](ScenarioFields& s) { s.attributes[11] = 0; },
                    "Sparta attribute 6"},
        BadScenario{"NegativeAttribute", [](ScenarioFields& s) { s.attributes[1] = -4; },
                    "Athens attribute 2"},
        BadScenario{"MoreShipsThanPositions",
                    [](ScenarioFields& s) {
                      // Three ships with three positions agree with each other; the fault is that
                      // the campaign brings five ships, more than the file has places for.
                      s.athensCount = 3;
                      s.athens = {{1, 1}, {2, 2}, {3, 3}};
                    },
                    "start positions for 3 Athens ships, not for 5"},
        BadScenario{"ShortOfSpartaPositions",
                    [](ScenarioFields& s) {
                      // The message names the first coordinate that cannot be read, here the x of
                      // the third ship.
                      s.sparta = {{500, 50}, {500, 100}};
                    },
                    "Sparta ship 3 x"},
        BadScenario{"Garbled", [](ScenarioFields& s) { s.width = -1; }, "map width"},
        BadScenario{"NotANumber", [](ScenarioFields& s) { s.sideNames = "Athens\nCorinth\nx"; },
                    "not a number"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ScenarioFile, AnEmptyOrCutFileIsRefused) {
  const std::string whole = ScenarioFields{}.text();
  // The empty text fails at its first item and the halved one further on. Both files exist, so the
  // message gives a line, unlike the one for a missing file below.
  for (const std::string& text : {std::string(), whole.substr(0, whole.size() / 2)}) {
    ScenarioRig rig;
    rig.put("scen1.dat", text);
    std::string error;
    EXPECT_FALSE(readScenarioFile(rig.con, rig.state, error));
    EXPECT_NE(error.find("scen1.dat: line"), std::string::npos) << error;
    EXPECT_NE(error.find("the file ends before this item"), std::string::npos) << error;
  }
}

TEST(ScenarioFile, AMissingFileIsNamed) {
  ScenarioRig rig;
  // No file is put under this name, and the whole message is compared because there is no line to
  // report.
  rig.state.scenarioFileName = "scen9.dat";
  std::string error;
  EXPECT_FALSE(readScenarioFile(rig.con, rig.state, error));
  EXPECT_EQ(error, "Scenario file scen9.dat not found");
}

TEST(ScenarioFile, ASingleBattleOfNoShipsIsRefused) {
  // A stage 10 left in force by "C" keeps the campaign's Athens fleet, here none at all.
  ScenarioRig rig;
  // The default file lists three Athens ships, but with a stage in force that count is not used,
  // so it cannot rescue the empty fleet.
  rig.state.rec.campaignStage = 10;
  rig.state.rec.fleetSize[1] = 0;
  std::string error;
  EXPECT_FALSE(rig.read(ScenarioFields{}, error));
  EXPECT_NE(error.find("no ships"), std::string::npos) << error;
}

}  // namespace
}  // namespace zod::setup

namespace zod::setup {
namespace {

// The scenarios that come with the game are read by the program that uses them: scen0 with the
// largest fleets the player can choose, the campaign files with a campaign's six Athens ships.
TEST(ShippedScenarios, AreReadWithTheFleetsTheyMustHold) {
  for (int n = 0; n <= 5; ++n) {
    // Scenario 0 asks two questions, and the answers 5 and 5 are the largest it accepts. The other
    // files must be read without any key.
    ScenarioRig rig(n == 0 ? "5 5" : "");
    rig.state.rec.scenarioNumber = static_cast<std::int16_t>(n);
    rig.state.scenarioFileName = scenarioFileNameFor(n);
    if (n > 0) {
      // Stages 10 to 14 belong to scen1.dat to scen5.dat, the same pairing that continuing a
      // campaign uses.
      rig.state.rec.campaignStage = static_cast<std::int16_t>(9 + n);
      rig.state.rec.fleetSize[1] = kMaxCampaignFleet;
    }
    std::string error;
    // Called directly, since rig.read would put generated text under the shipped file's name.
    // EXPECT rather than ASSERT lets the remaining files be checked after one fails.
    EXPECT_TRUE(readScenarioFile(rig.con, rig.state, error)) << error;
    EXPECT_GE(rig.state.athensPositions, n == 0 ? 5 : kMaxCampaignFleet) << n;
  }
}

}  // namespace
}  // namespace zod::setup
