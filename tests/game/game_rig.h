#pragma once
// Whole-game runs for tests: the three programs in one session on the headless console, driven by
// scripted keys from a fresh game directory, and the files and screen dumps they leave behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app/session.h"
#include "common/record/campaign_file.h"
#include "common/record/results_file.h"
#include "tests/support/game_dir.h"
#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::game_test {

// Lets a scripted key wait until the program has run a whole battle on the virtual clock: the key
// is pressed at the first wait after this much game time, which is the final report's key wait
// for any battle that ends sooner.
inline constexpr const char* kThroughTheBattle = "wait:2000000";

// The keys from the title to the strategic map of a single battle: the scenario's menu key,
// palette 1, speed of play 5, no sound, difficulty 3 and, for scenario 0, the two fleet sizes.
std::string singleBattleStart(const std::string& menuKey, const std::string& fleetSizes = "");
// The keys from the battle's last turn to the end of the session: the final report, the winner
// screen, "Alex" for the high-score table (which must ask), the table, "n" to play again.
std::string singleBattleEnd();

// The number of keys in a script: the dump taken before its last key is number keyCount(keys).
int keyCount(const std::string& keys);

// One finished run of the session.
struct Play {
  int status = -1;
  std::filesystem::path dumpDir;
  // The text grid dumped before the n-th scripted key (from 1), or at exit after the last key.
  std::string dump(int n) const;
  std::string picture(int n) const;  // the same moment's PNG file, as bytes
  int dumpCount() const;
  std::string lastDump() const { return dump(dumpCount()); }
  // The first dump (from `from` on) whose text holds `text`, or 0.
  int findDump(const std::string& text, int from = 1) const;
};

using fixtures::dumpRow;
// The integer printed at column `column` (from 1) of a row, blanks skipped; nullopt if none.
std::optional<int> numberAt(const std::string& line, int column);

using fixtures::readFile;
// A text file's lines, each of which must end in CR LF; a line that does not fails the test.
std::vector<std::string> crlfLines(const std::string& text);

// A fresh game directory for each test (see freshTestDir: kept when the test fails, for a look at
// its files and dumps).
class GameTest : public fixtures::GameDirTest {
 protected:
  // Runs the session from `first` with --headless --dir --seed --keys and --dump, then `operands`.
  Play play(const std::string& keys, std::uint32_t seed = 5,
            app::ProgramId first = app::ProgramId::Setup,
            const std::vector<std::string>& operands = {});
  record::BattleResults results() const;    // RESULTS.dat, which must parse
  record::CampaignValues campaign() const;  // campaign.dat, which must parse
  // Fills both tables of the high-score file with scores no battle reaches, so that no battle
  // asks for a name.
  void fillHighScores() const;

 private:
  Play runWith(std::vector<std::string> args, app::ProgramId first);
  int runs_ = 0;
};

// The checks every finished battle must pass against its own results file: 13 CR LF lines, the
// final report's fates and the winner screen agreeing with them. `finalReport` and `winner` are
// the dumps of those screens. Athens ships given up by surrender show as "captured" in the report
// but count as sunk or given up: `surrendered` says how many of them there are.
void expectResultsMatchScreens(const std::string& resultsText, const std::string& finalReport,
                               const std::string& winner, int surrendered = 0);

}  // namespace zod::game_test
