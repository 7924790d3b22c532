// The whole set-up program played by scripted keys, from the title to the hand-over, and the
// ways back to the main menu when a file cannot be used.
#include <gtest/gtest.h>

#include "common/record/record_file.h"
#include "setup/campaign.h"
#include "setup/setup_program.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;
using testing::ScenarioFields;

struct ProgramRig : testing::SetupSession {
  using SetupSession::SetupSession;
  // Runs set-up; false when the keys ran out before the hand-over.
  bool run() {
    // The result is turned round because ranOutOfKeys is true when the script ended early; next
    // then keeps its End.
    return !testing::ranOutOfKeys([&] { next = runKelmir(session); });
  }
  // Rows 24 and 25 as one line of text.
  std::string messageRows() const {
    std::string text = cells(24) + " " + cells(25);
    std::string squeezed;
    for (char c : text) {
      // A space is kept only after a non-space, so "  a   b " becomes "a b ". A message wrapped
      // from row 24 to row 25 can then be found as one phrase.
      if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    }
    return squeezed;
  }
  app::ProgramId next = app::ProgramId::End;
};

TEST(SetUp, ASingleBattleFromTheMenuIsHandedOverAndSaved) {
  // Title, menu "2", palette 3, speed 3, sound off, difficulty 3.
  ProgramRig rig("Enter 2 3 3 n 3");
  rig.put("scen2.dat", ScenarioFields{}.text());
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.next, app::ProgramId::Battle);
  ASSERT_TRUE(rig.session.handover.has_value());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.scenarioNumber, 2);
  EXPECT_EQ(rec.campaignStage, 0);
  EXPECT_EQ(rec.scenarioTitle, "Off Sybota, at dawn");
  EXPECT_EQ(rec.backgroundColour, 21);
  EXPECT_EQ(rec.paletteNumber, 0);
  EXPECT_EQ(rec.speedOfPlay, 3);
  EXPECT_EQ(rec.soundLevel, 0);
  EXPECT_EQ(rec.difficulty, 3);
  // The last rate is -25 divided by the speed and rounded: -25 / 3 = -8.33 gives -8.
  EXPECT_EQ(rec.fatigueRate, (std::array<std::int16_t, 5>{3, 7, 5, -5, -8}));
  EXPECT_EQ(rec.speedName[3], "moderate");
  EXPECT_EQ(rec.fleetSize[1], 3);
  EXPECT_EQ(rec.fleetSize[2], 3);
  // The second side's ships start at slot 11, so ship 13 is the third Sparta position, (500, 150).
  // The bows lie 7 from the positions, at 100 + 7 and 500 - 7, and slot 4 stays blank because the
  // scenario counts three ships.
  EXPECT_EQ(rec.ships[3].posY, 150);
  EXPECT_EQ(rec.ships[3].bowX, 107);
  EXPECT_EQ(rec.ships[13].bowX, 493);
  EXPECT_EQ(rec.ships[4], record::ShipState{});
  EXPECT_EQ(rec.commandPointsPerStep, 5);
  std::string problem;
  EXPECT_TRUE(record::checkRecord(rec, problem)) << problem;

  // The file must hold the same record as the one handed over in memory, and a single battle must
  // not create a campaign file.
  record::BattleRecord saved;
  std::string error;
  ASSERT_TRUE(record::readRecordFile(rig.dir() / record::kRecordFileName, saved, error)) << error;
  EXPECT_EQ(saved, rec);
  EXPECT_FALSE(rig.exists(kCampaignFileName));
}

TEST(SetUp, AnyOtherKeyIsTheBattleOfChosenFleetSizes) {
  // Lower-case "c" (Shift under Caps Lock) is not "C"; fleet-size keys "0" and "7".
  ProgramRig rig("Enter c 1 2 y 4 0 7");
  rig.put("scen0.dat", ScenarioFields{}.text());
  ASSERT_TRUE(rig.run());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.scenarioNumber, 0);
  EXPECT_EQ(rec.soundLevel, 10);
  // Key 0 counts as 1 and key 7 as 5, in place of the scenario's own three a side. The slot just
  // after each fleet, 2 and 16, must stay blank.
  EXPECT_EQ(rec.fleetSize[1], 1);
  EXPECT_EQ(rec.fleetSize[2], 5);
  EXPECT_NE(rec.ships[1].strength, 0);
  EXPECT_EQ(rec.ships[2], record::ShipState{});
  EXPECT_NE(rec.ships[15].strength, 0);
  EXPECT_EQ(rec.ships[16], record::ShipState{});
  EXPECT_EQ(rec.lossTally[record::Tally::InPlay][2], 5);
}

TEST(SetUp, ANewCampaignBuildsItsFleetAndWritesTheCampaignFile) {
  ProgramRig rig("Enter N 1 3 y 3 D");
  rig.put("scen1.dat", ScenarioFields::campaign().text());
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.next, app::ProgramId::Battle);
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.campaignStage, 10);
  EXPECT_EQ(rec.scenarioNumber, 1);
  EXPECT_EQ(rec.fleetSize[1], 6);
  EXPECT_EQ(rec.ships[6].posY, 300);
  // The second and third values are the stage and the carried ships; the fifth to ninth are
  // background, palette, speed, difficulty and sound.
  EXPECT_EQ(rig.text(kCampaignFileName), " 0  10  6  0  16  0  3  3  10 \r\n");
}

TEST(SetUp, ContinuingACampaignRefitsAndGoesStraightToFleetBuilding) {
  ProgramRig rig("Enter C D");
  rig.put(kCampaignFileName, " 1000  11  5  3  17  1  4  2  0 \r\n");
  ScenarioFields fields = ScenarioFields::campaign();
  fields.title = "Second battle";
  // The scenario number is the stage less 9, so stage 11 loads scen2.dat.
  rig.put("scen2.dat", fields.text());
  ASSERT_TRUE(rig.run());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.scenarioTitle, "Second battle");
  EXPECT_EQ(rec.campaignStage, 11);
  EXPECT_EQ(rec.fleetSize[1], 6);
  EXPECT_EQ(rec.backgroundColour, 17);
  EXPECT_EQ(rec.paletteNumber, 1);
  EXPECT_EQ(rec.speedOfPlay, 4);
  EXPECT_EQ(rec.fatigueRate[4], -6);  // -25 / 4, rounded
  // The first value has gone from 1000 to 400 and the fourth from 3 to 1; the stage, colours and
  // options go back as they were read.
  EXPECT_EQ(rig.text(kCampaignFileName), " 400  11  5  1  17  1  4  2  0 \r\n");
}

TEST(SetUp, AStageZeroFileStartsACampaignWithItsColoursAndNoPaletteMenu) {
  // The 3 after C answers the speed question, since the file's 18 and 1 already give the colours.
  // The file's speed 2, difficulty 4 and sound 10 give way to the answers.
  ProgramRig rig("Enter C 3 n 3 D");
  rig.put(kCampaignFileName, " 0  0  0  0  18  1  2  4  10 \r\n");
  rig.put("scen1.dat", ScenarioFields::campaign().text());
  ASSERT_TRUE(rig.run());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.campaignStage, 10);
  EXPECT_EQ(rec.backgroundColour, 18);
  EXPECT_EQ(rec.paletteNumber, 1);
  EXPECT_EQ(rec.soundLevel, 0);
  EXPECT_EQ(rig.text(kCampaignFileName), " 0  10  6  0  18  1  3  3  0 \r\n");
}

TEST(SetUp, AStageTenFileShowsTheMenuAgainAndItsValuesGoWithTheNextBattle) {
  // "C", then a single battle "1": the campaign's fleet of three and its stage go with it.
  ProgramRig rig("Enter C 1 1 3 n 3");
  const std::string campaign = " 500  10  3  0  16  0  2  2  0 \r\n";
  rig.put(kCampaignFileName, campaign);
  rig.put("scen1.dat", ScenarioFields::campaign().text());
  ASSERT_TRUE(rig.run());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.campaignStage, 10);
  // The scenario places six Athens ships, so a fleet of three can only come from the campaign
  // file.
  EXPECT_EQ(rec.fleetSize[1], 3);
  EXPECT_EQ(rec.fleetSize[2], 3);
  EXPECT_EQ(rec.speedOfPlay, 3);  // the options asked again replace the loaded ones
  EXPECT_EQ(rig.text(kCampaignFileName), campaign);
}

// One campaign file that C must refuse. The name becomes the test's suffix, so GoogleTest needs it
// to be unique and free of spaces.
struct BadContinue {
  const char* name;
  const char* file;  // nullptr: no campaign file
  const char* message;
};

class BadContinues : public ::testing::TestWithParam<BadContinue> {};

TEST_P(BadContinues, ShowAMessageOnTheMenuAndLeaveTheFileAlone) {
  const BadContinue c = GetParam();
  ProgramRig rig("Enter C");
  // A null file writes nothing, while an empty text still creates a file, and the two give
  // different messages.
  if (c.file) rig.put(kCampaignFileName, c.file);
  EXPECT_FALSE(rig.run());  // back at the menu, waiting for a key
  EXPECT_NE(rig.messageRows().find(c.message), std::string::npos) << rig.messageRows();
  EXPECT_EQ(rig.cells(21).substr(9, 13), "Your command?");
  EXPECT_EQ(rig.exists(kCampaignFileName), c.file != nullptr);
  if (c.file) {
    EXPECT_EQ(rig.text(kCampaignFileName), c.file);
  }
}

// Short stops after two values, so the carried ships are missing; Garbled has a word as its eighth
// value. The last file is well formed, but its stage 15 asks for scen6.dat, which the test does
// not write.
INSTANTIATE_TEST_SUITE_P(
    Files, BadContinues,
    ::testing::Values(
        BadContinue{"Missing", nullptr, "No campaign to continue: campaign.dat is missing"},
        BadContinue{"Empty", "", "No campaign to continue: campaign.dat is empty"},
        BadContinue{"Short", " 400  11 \r\n", "(carried ships): the file ends"},
        BadContinue{"Garbled", " 400  11  5  1  21  0  3  two  10 \r\n", "not a number: two"},
        BadContinue{"NoScenarioForTheStage", " 1000  15  5  0  16  0  3  3  0 \r\n",
                    "Scenario file scen6.dat not found"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(SetUp, ARefusedCampaignLeavesNothingForTheNextChoice) {
  // The refused file holds stage 15 and five ships. If either stayed in the state, the single
  // battle would carry a campaign stage or the wrong fleet size.
  ProgramRig rig("Enter C 2 1 3 n 3");
  rig.put(kCampaignFileName, " 1000  15  5  0  16  0  3  3  0 \r\n");
  rig.put("scen2.dat", ScenarioFields{}.text());
  ASSERT_TRUE(rig.run());
  const record::BattleRecord& rec = *rig.session.handover;
  EXPECT_EQ(rec.campaignStage, 0);  // a single battle, not a campaign battle of stage 15
  EXPECT_EQ(rec.fleetSize[1], 3);
}

TEST(SetUp, AGarbledScenarioIsNamedOnTheMenu) {
  ProgramRig rig("Enter 1 1 3 n 3");
  ScenarioFields fields;
  // The point count is written from the list, so the file agrees with itself and breaks only the
  // limit of 50.
  fields.coast = testing::Points(60, {1, 1});
  rig.put("scen1.dat", fields.text());
  EXPECT_FALSE(rig.run());
  const std::string message = rig.messageRows();
  EXPECT_NE(message.find("scen1.dat"), std::string::npos) << message;
  EXPECT_NE(message.find("60 is outside 0..50"), std::string::npos) << message;
}

TEST(SetUp, ARecordThatCannotBeSavedIsReportedAndTheBattleGoesAhead) {
  ProgramRig rig("Enter 2 3 3 n 3 Enter");
  rig.put("scen2.dat", ScenarioFields{}.text());
  // A directory under the record's name cannot be opened for writing, so the save fails. The
  // script's last Enter answers the report; a save that succeeds needs no such key.
  std::filesystem::create_directory(rig.dir() / record::kRecordFileName);
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.next, app::ProgramId::Battle);
  EXPECT_TRUE(rig.session.handover.has_value());
  EXPECT_NE(rig.messageRows().find("could not be saved"), std::string::npos) << rig.messageRows();
}

}  // namespace
}  // namespace zod::setup
