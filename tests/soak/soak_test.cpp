// The soak: thousands of random battles through the whole game, each watched phase by phase.
//
// Every battle runs set-up, battle and results on one headless console from a generated key
// script: every scenario and difficulty in turn, random seeds, random orders, function keys,
// surrenders and aborts; campaigns are played through all four battles with random fleet
// building. After every phase the loss tallies, every record field's range, lost ships and the
// fates' counts are checked; a battle that neither ends nor stops by itself is stopped at a turn
// bound and counted.
//
// CI runs a short soak. The long run, by hand, in the sanitizer build:
//   cmake --preset sanitize && cmake --build --preset sanitize -j8
//   ZOD_SOAK_BATTLES=20000 build/sanitize/tests/soak_tests
// ZOD_SOAK_SEED picks another set of battles, ZOD_SOAK_CAMPAIGNS the number of campaigns,
// ZOD_SOAK_TURNS the turn bound, ZOD_SOAK_OUT where failing key scripts are written (with the
// kelmir command that replays each). See tests/soak/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "tests/soak/soak_run.h"

namespace zod::soak {
namespace {

std::string testName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

void expectNoFailures(const Figures& figures) {
  std::cout << figures.summary();
  for (const std::string& f : figures.failures) ADD_FAILURE() << f;
}

TEST(Soak, RandomBattlesOnEveryScenarioAndDifficulty) {
  const SoakConfig config = SoakConfig::fromEnvironment(testName());
  Figures figures;
  runBattles(config, figures);
  expectNoFailures(figures);
  EXPECT_GE(figures.battles, config.battles);
}

TEST(Soak, RandomCampaignsThroughAllFourBattles) {
  const SoakConfig config = SoakConfig::fromEnvironment(testName());
  Figures figures;
  runCampaigns(config, figures);
  expectNoFailures(figures);
  EXPECT_GE(figures.campaignBattles, config.campaigns);
}

// Every keys file under regressions/ replays a session in which the soak once found a fault; it
// must now pass every check.
TEST(Soak, RegressionScriptsReplayCleanly) {
  const SoakConfig config = SoakConfig::fromEnvironment(testName());
  const std::filesystem::path dir = std::filesystem::path(ZOD_TEST_DATA_DIR) / "regressions";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".keys") continue;
    SCOPED_TRACE(entry.path().string());
    const Figures figures = replayKeysFile(config, entry.path());
    expectNoFailures(figures);
    EXPECT_GE(figures.battles, 1);
  }
}

}  // namespace
}  // namespace zod::soak
