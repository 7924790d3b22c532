// The table of battles without --seed: it starts at seed 1, so two runs print the same table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/programs.h"
#include "common/app/options.h"
#include "common/app/session.h"

namespace zod::autoplay {
namespace {

// Runs the whole command inside the test process and returns what it printed; a non-zero status
// fails the test, yet the text still comes back.
std::string tableOf(std::vector<std::string> args) {
  args.insert(args.begin(), "velcora");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay unchanged until runSession
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  const int status = app::runSession(static_cast<int>(argv.size()), argv.data(),
                                     app::ProgramId::Battle, gamePrograms());
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Checked once the capture has ended, or the failure message would be swallowed with the table.
  EXPECT_EQ(status, 0) << out;
  return out;
}

TEST(TableSeed, WithoutSeedTheTableStartsAtSeedOneOnEveryRun) {
  const std::vector<std::string> table = {"--headless", "--autopilot", "--battles",    "2",
                                          "--scenario", "1",           "--difficulty", "2"};
  const std::string first = tableOf(table);
  // Two battles from seed 1 use seeds 1 and 1 + 1 = 2.
  EXPECT_NE(first.find("seeds 1 to 2"), std::string::npos) << first;
  EXPECT_EQ(tableOf(table), first);
  std::vector<std::string> seeded = table;
  seeded.insert(seeded.end(), {"--seed", "1"});
  EXPECT_EQ(tableOf(seeded), first);
}

// Parsing alone, without --battles, must leave the seed unset.
TEST(TableSeed, OnlyTheTableTakesSeedOneUnasked) {
  app::Options options;
  std::string message;
  ASSERT_EQ(app::parseOptions({"--headless", "--autopilot"}, "velcora", options, message),
            app::ParseOutcome::Run);
  EXPECT_FALSE(options.seed);  // a single battle still draws a fresh seed
}

}  // namespace
}  // namespace zod::autoplay
