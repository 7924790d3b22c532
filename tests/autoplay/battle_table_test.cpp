// The table of computer-against-computer battles: options, the set-up of each battle from the
// shipped scenario files, and the printed table for a few battles.
#include "autoplay/battle_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/programs.h"
#include "common/app/options.h"
#include "common/app/session.h"
#include "tests/support/test_support.h"

namespace zod::autoplay {
namespace {

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  app::ParseOutcome outcome;
  const char* message;  // part of the message on a usage error
  const char* program = "velcora";
};

void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.name;
}

class AutopilotOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AutopilotOptions, ParseOrNameTheFault) {
  const OptionCase& c = GetParam();
  app::Options options;
  std::string message;
  EXPECT_EQ(app::parseOptions(c.args, c.program, options, message), c.outcome);
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

using app::ParseOutcome;
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotOptions,
    ::testing::Values(
        OptionCase{"AutopilotAlone", {"--autopilot"}, ParseOutcome::Run, ""},
        OptionCase{
            "Table",
            {"--headless", "--autopilot", "--battles", "3", "--scenario", "0", "--difficulty", "5"},
            ParseOutcome::Run,
            ""},
        OptionCase{"TableNeedsHeadless",
                   {"--autopilot", "--battles", "3"},
                   ParseOutcome::UsageError,
                   "need --headless --autopilot"},
        OptionCase{"TableNeedsAutopilot",
                   {"--headless", "--battles", "3"},
                   ParseOutcome::UsageError,
                   "need --headless --autopilot"},
        OptionCase{"FilterWithoutTable",
                   {"--headless", "--autopilot", "--scenario", "2"},
                   ParseOutcome::UsageError,
                   "filter the table"},
        OptionCase{"NoCount", {"--battles"}, ParseOutcome::UsageError, "from 1 to 100000"},
        OptionCase{"TableIsVelcoras",
                   {"--headless", "--autopilot", "--battles", "3"},
                   ParseOutcome::UsageError,
                   "option of velcora",
                   "kelmir"},
        OptionCase{"ZeroBattles", {"--battles", "0"}, ParseOutcome::UsageError, "from 1"},
        OptionCase{"ScenarioOutOfRange",
                   {"--headless", "--autopilot", "--battles", "1", "--scenario", "5"},
                   ParseOutcome::UsageError,
                   "from 0 to 4"},
        OptionCase{"DifficultyNotANumber",
                   {"--headless", "--autopilot", "--battles", "1", "--difficulty", "3x"},
                   ParseOutcome::UsageError,
                   "from 1 to 5"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AutopilotOptions, ValuesReachTheOptions) {
  app::Options options;
  std::string message;
  ASSERT_EQ(app::parseOptions({"--headless", "--autopilot", "--battles", "7", "--difficulty", "2"},
                              "velcora", options, message),
            app::ParseOutcome::Run);
  EXPECT_TRUE(options.autopilot);
  EXPECT_EQ(options.battles, 7);
  EXPECT_FALSE(options.scenarioFilter);
  EXPECT_EQ(options.difficultyFilter, 2);
}

// Each battle is set up as the menus would: scenario 0 five against five, the others with the
// file's fleets, attributes scaled for the difficulty.
// The record of a scenario that could be read; the test fails with the error otherwise.
record::BattleRecord readTableRecord(int scenario, int difficulty) {
  auto start = tableRecord(".", scenario, difficulty);
  if (const auto* error = std::get_if<TableError>(&start)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<record::BattleRecord>(std::move(start));
}

TEST(TableRecord, SetUpAsTheMenusWould) {
  const record::BattleRecord zero = readTableRecord(0, 3);
  EXPECT_EQ(zero.fleetSize[record::kAthens], kTableScenarioZeroFleet);
  EXPECT_EQ(zero.fleetSize[record::kSparta], kTableScenarioZeroFleet);
  EXPECT_EQ(zero.speedOfPlay, kTableSpeedOfPlay);
  EXPECT_GT(zero.ships[15].strength, 0);
  EXPECT_EQ(zero.ships[16].strength, 0);

  const record::BattleRecord easy = readTableRecord(1, 1);
  const record::BattleRecord hard = readTableRecord(1, 5);
  const auto marines = record::Attribute::Marines;
  EXPECT_GT(easy.sideAttribute[record::kAthens][marines],
            hard.sideAttribute[record::kAthens][marines]);
  EXPECT_LT(easy.sideAttribute[record::kSparta][marines],
            hard.sideAttribute[record::kSparta][marines]);
}

// A scenario file in the game directory comes before the shipped one; a short one stops the
// table with the file named.
TEST(TableRecord, ShortScenarioFileStopsTheTableWithItsName) {
  const std::filesystem::path dir = fixtures::freshTestDir("zod_table");
  fixtures::writeFile(dir / "scen2.dat", "\"Pylos\"\r\n\"Athens\"\r\n");
  const auto start = tableRecord(dir.string(), 2, 3);
  const auto* startError = std::get_if<TableError>(&start);
  ASSERT_TRUE(startError);
  EXPECT_NE(startError->message.find("scen2.dat"), std::string::npos) << startError->message;
  TableRequest request;
  request.gameDir = dir.string();
  request.battles = 1;
  request.difficulty = 3;
  const auto played = playTable(request);
  const auto* tableError = std::get_if<TableError>(&played);
  ASSERT_TRUE(tableError);
  EXPECT_NE(tableError->message.find("scen2.dat"), std::string::npos) << tableError->message;
}

// The same seed plays the same battle; a battle ends at its battle-end test or at the bound.
TEST(TableBattle, SameSeedSameBattleAndEveryBattleEnds) {
  const record::BattleRecord start = readTableRecord(0, 3);
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    const TableBattle a = playTableBattle(start, ".", seed);
    const TableBattle b = playTableBattle(start, ".", seed);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.athensScore, b.athensScore);
    EXPECT_EQ(a.spartaScore, b.spartaScore);
    EXPECT_GE(a.turns, 1);
    EXPECT_LE(a.turns, kTableTurnBound);
    if (!a.finished) {
      EXPECT_EQ(a.turns, kTableTurnBound);
    }
    // A finished battle left a side with every ship lost.
    const int athensLost = a.losses[1][0] + a.losses[1][1] + a.losses[1][2];
    const int spartaLost = a.losses[2][0] + a.losses[2][1] + a.losses[2][2];
    if (a.finished) {
      EXPECT_TRUE(athensLost == kTableScenarioZeroFleet || spartaLost == kTableScenarioZeroFleet);
    }
  }
}

// Battles spread over several threads make the very same table as one job: the same rows in the
// same order, the same counts and means to the last printed digit. More jobs than battles, and
// a job count that does not divide the battles, included.
TEST(TableJobs, AnyNumberOfJobsPrintsTheTableOfOne) {
  TableRequest request;
  request.battles = 3;
  request.firstSeed = 7;
  request.difficulty = 2;
  auto tableFor = [&request](int jobs) {
    request.jobs = jobs;
    const auto played = playTable(request);
    const auto* rows = std::get_if<std::vector<TableRow>>(&played);
    if (!rows) return std::get<TableError>(played).message;
    std::ostringstream out;
    printTable(request, *rows, out);
    return out.str();
  };
  const std::string one = tableFor(1);
  EXPECT_NE(one.find("\n       4           2"), std::string::npos) << one;
  for (const int jobs : {2, 4, 64}) EXPECT_EQ(tableFor(jobs), one) << jobs << " jobs";
}

int runVelcora(std::vector<std::string> args) {
  args.insert(args.begin(), "velcora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::runSession(static_cast<int>(argv.size()), argv.data(), app::ProgramId::Battle,
                         gamePrograms());
}

// The whole command: the heading and one row a scenario and difficulty asked for, the counts of
// each row adding up to its battles.
TEST(BattlesCommand, PrintsItsTableForAFewBattles) {
  ::testing::internal::CaptureStdout();
  const int status = runVelcora(
      {"--headless", "--autopilot", "--battles", "2", "--seed", "40", "--difficulty", "3"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("2 battles a row, seeds 40 to 41"), std::string::npos) << out;
  std::istringstream lines(out);
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int scenario = 0, difficulty = 0, athens = 0, other = 0, unfinished = 0;
    std::string share;
    if (!(fields >> scenario >> difficulty >> athens >> share >> other >> unfinished)) continue;
    EXPECT_EQ(scenario, rows);
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(athens + other + unfinished, 2) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 5) << out;
}

}  // namespace
}  // namespace zod::autoplay
