// Recording a whole game headless and replaying the recording: the same battle, the same
// results file and the same last screen; and the options that carry the seed.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/app/options.h"
#include "common/app/session.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

namespace fs = std::filesystem;

// The last dump of a run: its screen at exit.
std::string lastDump(const fs::path& dir) {
  std::string last;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".txt" && entry.path().string() > last) {
      last = entry.path().string();
    }
  }
  return fixtures::readFile(last);
}

// Every dumped picture of a run, one after another.
std::string allPictures(const fs::path& dumps) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dumps)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string all;
  for (const fs::path& file : files) all += fixtures::readFile(file);
  return all;
}

TEST(ReplaySession, AHeadlessGameReplaysToTheSameResultsAndScreen) {
  const fs::path dir = fixtures::freshTestDir("replay_session");
  for (const char* sub : {"recorded", "replayed"}) fs::create_directories(dir / sub);
  const fs::path keys = dir / "keys.txt";
  // No --seed: the session chooses one and the recording names it. Set-up, a battle that runs
  // on by itself for a while (its draws are what the seed decides) and is given up, its report,
  // the winner's screen and the high scores.
  EXPECT_EQ(fixtures::runGame({"--headless", "--dir", (dir / "recorded").string(), "--dump",
                               (dir / "recorded" / "d").string(), "--record-keys", keys.string(),
                               "--keys",
                               "wait:30 x 2 1 3 n 3 Enter wait:40 Up 1 wait:3000 F7 y x x x x"}),
            3);
  const std::string recording = fixtures::readFile(keys);
  EXPECT_NE(recording.find("# seed "), std::string::npos) << recording;
  EXPECT_NE(recording.find("# date "), std::string::npos) << recording;
  ASSERT_TRUE(fs::exists(dir / "recorded" / "RESULTS.dat"));

  EXPECT_EQ(fixtures::runGame({"--headless", "--dir", (dir / "replayed").string(), "--dump",
                               (dir / "replayed" / "d").string(), "--keys-file", keys.string()}),
            3);
  EXPECT_EQ(fixtures::readFile(dir / "replayed" / "RESULTS.dat"),
            fixtures::readFile(dir / "recorded" / "RESULTS.dat"));
  EXPECT_EQ(fixtures::readFile(dir / "replayed" / "battle.rec"),
            fixtures::readFile(dir / "recorded" / "battle.rec"));
  EXPECT_EQ(lastDump(dir / "replayed" / "d"), lastDump(dir / "recorded" / "d"));

  EXPECT_EQ(allPictures(dir / "replayed" / "d"), allPictures(dir / "recorded" / "d"));

  // It is the recording's seed that made the battle the same: another one gives another battle.
  // (The results alone may agree by chance, a battle given up early; the ships' courses on the
  // screens do not.)
  const std::optional<std::uint32_t> seed = console::readRecordingHeader(recording).seed;
  ASSERT_TRUE(seed);
  fs::create_directories(dir / "reseeded");
  fixtures::runGame({"--headless", "--dir", (dir / "reseeded").string(), "--dump",
                     (dir / "reseeded" / "d").string(), "--keys-file", keys.string(), "--seed",
                     std::to_string(*seed + 1)});
  EXPECT_NE(allPictures(dir / "reseeded" / "d"), allPictures(dir / "recorded" / "d"));
}

TEST(ReplaySession, AnUnwritableRecordingEndsTheRunAtOnce) {
  const fs::path dir = fixtures::freshTestDir("replay_session");
  EXPECT_EQ(fixtures::runGame({"--headless", "--dir", dir.string(), "--record-keys",
                               (dir / "missing" / "keys.txt").string(), "--keys", "x"}),
            1);
}

struct SeedCase {
  const char* name;
  std::vector<std::string> args;  // "KEYS" stands for the keys file
  std::optional<std::uint32_t> seed;
};

class RecordingOptions : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RecordingOptions, TheSeedComesFromTheCommandLineFirstThenTheRecording) {
  const fs::path dir = fixtures::freshTestDir("replay_options");
  fixtures::writeFile(dir / "keys.txt", "# seed 77\n# date 01-02-1990\nidle:4 at:1 x\n");
  std::vector<std::string> args = GetParam().args;
  for (std::string& a : args) {
    if (a == "KEYS") a = (dir / "keys.txt").string();
  }
  Options options;
  std::string message;
  ASSERT_EQ(parseOptions(args, "kelmir", options, message), ParseOutcome::Run) << message;
  EXPECT_EQ(options.seed, GetParam().seed);
}

std::string seedCaseName(const ::testing::TestParamInfo<SeedCase>& c) {
  return c.param.name;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingOptions,
    ::testing::Values(SeedCase{"FromTheRecording", {"--keys-file", "KEYS"}, 77},
                      SeedCase{"SeedBefore", {"--seed", "5", "--keys-file", "KEYS"}, 5},
                      SeedCase{"SeedAfter", {"--keys-file", "KEYS", "--seed", "6"}, 6},
                      SeedCase{"PlainKeysCarryNone", {"--keys", "x"}, std::nullopt}),
    seedCaseName);

TEST(RecordingOptions, TheRecordingsDateAndFileAreTaken) {
  const fs::path dir = fixtures::freshTestDir("replay_options");
  fixtures::writeFile(dir / "keys.txt", "# seed 77\n# date 01-02-1990\nidle:4 x\n");
  Options options;
  std::string message;
  ASSERT_EQ(parseOptions({"--keys-file", (dir / "keys.txt").string(), "--record-keys", "out.txt"},
                         "kelmir", options, message),
            ParseOutcome::Run)
      << message;
  EXPECT_EQ(options.fixedDate, "01-02-1990");
  EXPECT_EQ(options.recordKeysPath, "out.txt");
  ASSERT_EQ(options.script.size(), 1u);
  EXPECT_EQ(options.script[0].point, 4);
  EXPECT_EQ(parseOptions({"--record-keys"}, "kelmir", options, message), ParseOutcome::UsageError);
  EXPECT_NE(message.find("--record-keys"), std::string::npos);
}

TEST(RecordingOptions, HelpListsRecordingAndTheComfortKeys) {
  const std::string help = usageText("kelmir");
  for (const char* text : {"--record-keys", "at:T", "F11", "F12", "Alt+M", "Ctrl+1"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text;
  }
}

TEST(BattleSeeds, TheFirstBattleTakesTheSessionSeedAndLaterOnesTheirOwn) {
  EXPECT_EQ(battleSeed(1234, 0), 1234u);
  EXPECT_NE(battleSeed(1234, 1), 1234u);
  EXPECT_NE(battleSeed(1234, 1), battleSeed(1234, 2));
  EXPECT_NE(battleSeed(1234, 1), battleSeed(1235, 1));
  EXPECT_EQ(battleSeed(1234, 3), battleSeed(1234, 3));
}

}  // namespace
}  // namespace zod::app
