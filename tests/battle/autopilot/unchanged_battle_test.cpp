// Without --autopilot a battle is exactly what it was before the autopilot existed: the same
// seed gives the same results file, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/core/battle.h"
#include "battle/core/battle_end.h"
#include "battle/core/turn_cycle.h"
#include "common/record/results_file.h"
#include "tests/support/headless_battle.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

// A key now and then, so that the headless run never counts as left alone; the first one that is
// still waiting answers the final report. Enter is no order, so the battle never sees it.
console::ConsoleOptions patientKeys() {
  std::string tokens;
  for (int i = 0; i < 400; ++i) tokens += "wait:2000 Enter ";
  return fixtures::scriptedKeys(tokens);
}

// The whole battle on the five-ship fixture, nobody steering Athens; returns the results file.
std::string playToTheEnd(const char* dirName, bool autopilot) {
  const std::filesystem::path dir = fixtures::freshTestDir(dirName);
  fixtures::HeadlessBattle run(patientKeys(), fixtures::fiveShipsEach(), dir, 20260);
  run.battle.autopilot = autopilot;
  EXPECT_THROW(runBattle(run.battle), BattleEnded);
  return fixtures::readFile(dir / record::kResultsFileWrittenName);
}

// The expected file was written by the battle program before the autopilot was added.
TEST(AutopilotOff, SameSeedGivesTheResultsFileOfBefore) {
  const std::string before =
      fixtures::readFile(std::filesystem::path(ZOD_TEST_DATA_DIR) / "results_seed_20260.dat");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(playToTheEnd("zod_autopilot_off", false), before);
  // The same battle with the autopilot on is another battle: the flag is what keeps it apart.
  EXPECT_NE(playToTheEnd("zod_autopilot_on", true), before);
}

}  // namespace
}  // namespace zod::battle
