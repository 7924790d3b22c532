// A campaign battle played from the title, with the window closed at each prompt after the battle:
// the files left hold the battle booked, and the high score once its name was typed.
#include <gtest/gtest.h>

#include "common/record/high_score_file.h"
#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

struct ClosedAt {
  const char* name;
  const char* keys;  // after the final report's key; then the window is closed
  const char* shown;
  bool named;  // the high score's name was typed
};

class ClosedAfterTheBattle : public GameTest, public ::testing::WithParamInterface<ClosedAt> {};

TEST_P(ClosedAfterTheBattle, LeavesTheBattleBooked) {
  const ClosedAt& c = GetParam();
  // Title, "N", palette 1, speed 5, no sound, difficulty 3, straight to sea, the final report.
  const Play run = play(
      std::string("Enter N 1 5 n 3 D Enter ") + kThroughTheBattle + " Enter " + c.keys + " close",
      7);
  EXPECT_EQ(run.status, 0) << run.lastDump();
  EXPECT_NE(run.lastDump().find(c.shown), std::string::npos) << run.lastDump();
  const record::BattleResults fought = results();
  const record::CampaignValues booked = campaign();
  EXPECT_EQ(fought.campaignStage, 10);
  EXPECT_EQ(booked.stage, 11);
  EXPECT_EQ(booked.carriedShips, fought.lossTally[4][1] + fought.lossTally[3][1]);
  EXPECT_EQ(booked.capturedShips, fought.lossTally[6][2]);
  if (c.named) {
    const std::string scores = readFile(file("vel.sts"));
    EXPECT_EQ(record::readRecord(scores, 26).name, "Alex        ");
  } else {
    EXPECT_FALSE(exists("vel.sts"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, ClosedAfterTheBattle,
    ::testing::Values(ClosedAt{"AtTheWinner", "", "won by", false},
                      ClosedAt{"AtTheName", "Enter", "Name for new high score?", false},
                      ClosedAt{"AtTheTable", "Enter A l e x Enter", "Enter 'c' to clear", true},
                      ClosedAt{"AtTheRecap", "Enter A l e x Enter Space", "points for refit", true},
                      ClosedAt{"AtPlayAgain", "Enter A l e x Enter Space Enter",
                               "Play again? (y/n)", true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zod::game_test
