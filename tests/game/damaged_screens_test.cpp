// A campaign battle with the fleet-building and recap screen images damaged: each message is read
// whole, with a key to go on, before the screen's own prompts take its rows.
#include <gtest/gtest.h>

#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

class DamagedScreens : public GameTest {};

TEST_F(DamagedScreens, TellTheirFaultUntilAKeyAndThenTheGameGoesOn) {
  fillHighScores();
  // The shipped image cut short, and one that is no image at all.
  const std::string fleet = readFile(std::string(ZOD_BUILD_DATA_DIR) + "/fleet.bld");
  put("fleet.bld", fleet.substr(0, 7 + 1200));
  put("recap.bld", "junk that is no image at all");
  // "x" and "y" go on past the two messages.
  const Play run = play(std::string("Enter N 1 5 n 3 x D Enter ") + kThroughTheBattle +
                            " Enter Enter Space y Enter n",
                        7);
  ASSERT_EQ(run.status, 0) << run.lastDump();

  const int fleetMessage = run.findDump("fleet.bld is short");
  ASSERT_GT(fleetMessage, 0);
  EXPECT_EQ(run.dump(fleetMessage).find("Command?"), std::string::npos);
  const std::string fleetScreen = run.dump(fleetMessage + 1);
  EXPECT_NE(dumpRow(fleetScreen, 24).find("Command? or (D)one"), std::string::npos) << fleetScreen;
  EXPECT_EQ(fleetScreen.find("fleet.bld is short"), std::string::npos) << fleetScreen;

  const int recapMessage = run.findDump("recap.bld is not a", fleetMessage);
  ASSERT_GT(recapMessage, 0);
  EXPECT_EQ(run.dump(recapMessage).find("Press any key..."), std::string::npos);
  const std::string recap = run.dump(recapMessage + 1);
  EXPECT_NE(dumpRow(recap, 14).find("points for refit"), std::string::npos) << recap;
  EXPECT_NE(dumpRow(recap, 24).find("Press any key..."), std::string::npos) << recap;
  EXPECT_EQ(recap.find("recap.bld"), std::string::npos) << recap;
  EXPECT_EQ(campaign().stage, 11);
}

}  // namespace
}  // namespace zod::game_test
