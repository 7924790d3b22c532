// A player who lets a whole battle run by itself and then sits at the winner screen for more than
// a minute before pressing a key. A script gives up when it has pressed nothing for a minute and
// its next key cannot be pressed where the program only polls; a recording must not, since its
// keys are pressed at the points where they were taken, however long the player waited there.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

// The recording: scenario 1 at speed 1 without sound, "z" pressed as the battle begins (it waits
// in the keyboard buffer and answers the final report at once, some 340 s of game time later),
// the winner screen shown at tick 6195, and Up pressed there at tick 7495, 71 s after. The points
// and ticks are those the game's own recording of this session holds.
constexpr char kSessionStart[] =
    "idle:60 at:0.00 Enter\n"
    "idle:62 at:3.00 1\n"
    "idle:65 at:4.14 1\n"
    "idle:184 at:7.55 1\n"
    "idle:188 at:7.55 n\n"
    "idle:192 at:7.55 3\n"
    "idle:276 at:7.55 Enter\n"
    "idle:320 at:7.55 z\n";
constexpr char kAtTheWinnerScreen[] = "idle:4902 at:7495.15 Up\n";
constexpr char kSessionEnd[] =
    "idle:4917 at:7495.15 A\n"
    "idle:4919 at:7495.15 l\n"
    "idle:4921 at:7495.15 e\n"
    "idle:4923 at:7495.15 x\n"
    "idle:4925 at:7495.15 Enter\n"
    "idle:4995 at:7495.15 Space\n"
    "idle:4999 at:7495.15 n\n";

// A recording's key lines, its comments left out.
std::vector<std::string> keyLines(const std::string& recording) {
  std::vector<std::string> lines;
  std::istringstream in(recording);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

class WinnerScreenLongWait : public GameTest {
 protected:
  int run(const std::vector<std::string>& keyOptions) {
    std::vector<std::string> args = {"--headless", "--dir", dir_.string(), "--dump",
                                     (dir_.parent_path() / "d").string()};
    args.insert(args.end(), keyOptions.begin(), keyOptions.end());
    return fixtures::runGame(args);
  }
};

TEST_F(WinnerScreenLongWait, ARecordedKeyAfterAMinuteAtTheWinnerScreenIsTaken) {
  const std::string recording = std::string("# seed 3\n# date 12-25-2026\n") + kSessionStart +
                                kAtTheWinnerScreen + kSessionEnd;
  const std::filesystem::path keys = dir_.parent_path() / "keys.txt";
  const std::filesystem::path again = dir_.parent_path() / "again.txt";
  fixtures::writeFile(keys, recording);

  EXPECT_EQ(run({"--keys-file", keys.string(), "--record-keys", again.string()}), 0);
  // Past the winner screen: the high score was named, and "Play again?" answered.
  EXPECT_NE(text("vel.sts").find("Alex"), std::string::npos);
  // Every key was taken where and when the recording says.
  EXPECT_EQ(keyLines(fixtures::readFile(again)), keyLines(recording));
}

TEST_F(WinnerScreenLongWait, AScriptWithTheSameLateKeyGivesUpAtTheWinnerScreen) {
  // The same keys as a plain script: after a minute without a press, the winner screen's poll
  // cannot press Up (an event key, and no event is enabled there) and gives the script up.
  EXPECT_EQ(run({"--seed", "3", "--keys", "Enter 1 1 1 n 3 Enter z at:7495.15 Up A l e x Enter"}),
            3);
  const std::vector<std::filesystem::path> dumps = fixtures::textDumps(dir_.parent_path() / "d");
  ASSERT_FALSE(dumps.empty());
  EXPECT_NE(fixtures::readFile(dumps.back()).find("won by"), std::string::npos);
  EXPECT_FALSE(exists("vel.sts"));
}

}  // namespace
}  // namespace zod::game_test
