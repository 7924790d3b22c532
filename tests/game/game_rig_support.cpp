/*
 * Plays the game headless in the test's own directory and turns what it leaves behind into text
 * and numbers that tests can compare. A script goes through `GameTest::play` to `runWith`, which
 * gives back a `Play` holding the exit status and that run's dump directory; dumps are then read
 * from disk on demand. Results and campaign files are read from the game directory, so they show
 * the latest run that wrote them. `expectResultsMatchScreens` joins both sides, checking the
 * screens against the tallies in the results file.
 */
#include "tests/game/game_rig.h"

#include <array>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/programs.h"
#include "common/record/high_score_file.h"
#include "tests/support/test_support.h"

namespace zod::game_test {
namespace {

std::string dumpName(int n, const char* extension = ".txt") {
  std::string digits = std::to_string(n);
  // Pads to four digits, so 7 gives "0007.txt". The `min` keeps the unsigned subtraction from
  // wrapping for five digits or more.
  return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits + extension;
}

// The text from `column` (from 1) to the end of a row, counted in screen cells: the dumps are
// UTF-8, one code point a cell.
std::string fromColumn(const std::string& line, int column) {
  std::size_t at = 0;
  for (int cell = 1; cell < column && at < line.size(); ++cell) {
    // Steps over one lead byte and then its continuation bytes (10xxxxxx), so a three-byte bar
    // character counts as one cell. A column past the end gives an empty string.
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return line.substr(at);
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string singleBattleStart(const std::string& menuKey, const std::string& fleetSizes) {
  return "Enter " + menuKey + " 1 5 n 3 " + fleetSizes + " Enter";
}

std::string singleBattleEnd() {
  return std::string(" ") + kThroughTheBattle + " Enter Enter A l e x Enter Space n";
}

int keyCount(const std::string& keys) {
  std::istringstream in(keys);
  int n = 0;
  for (std::string token; in >> token;) {
    // A wait only delays the key after it and has no dump of its own: "F10 wait:1000 F10" counts
    // as 2.
    if (token.rfind("wait:", 0) != 0) ++n;
  }
  return n;
}

std::string Play::dump(int n) const {
  return readFile(dumpDir / dumpName(n));
}

std::string Play::picture(int n) const {
  return readFile(dumpDir / dumpName(n, ".png"));
}

int Play::dumpCount() const {
  int n = 0;
  while (std::filesystem::exists(dumpDir / dumpName(n + 1))) ++n;
  return n;
}

// 0 can mean "not found" because dumps count from 1. A search started from such a 0 looks for
// 0000.txt, does not find it and gives 0 again.
int Play::findDump(const std::string& text, int from) const {
  for (int n = from; std::filesystem::exists(dumpDir / dumpName(n)); ++n) {
    if (dump(n).find(text) != std::string::npos) return n;
  }
  return 0;
}

std::optional<int> numberAt(const std::string& line, int column) {
  const std::string rest = fromColumn(line, column);
  const auto first = rest.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(rest.c_str() + first, &end, 10);
  // No digits were read, which is different from a printed 0.
  if (end == rest.c_str() + first) return std::nullopt;
  return static_cast<int>(value);
}

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text ends without CR LF: " << text.substr(at);
      // Without this break, `end + 2` would wrap round to 1 and the loop would read the text
      // again.
      break;
    }
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a stray line end in " << line;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

Play GameTest::runWith(std::vector<std::string> args, app::ProgramId first) {
  Play result;
  // Each run gets its own numbered directory, so an earlier `Play` stays readable after a second
  // one. It is emptied first because dumps are counted by probing for files, and leftovers would
  // be counted too.
  result.dumpDir = dir_ / ("dumps" + std::to_string(++runs_));
  std::filesystem::remove_all(result.dumpDir);
  args.insert(args.begin(),
              {"--headless", "--dir", dir_.string(), "--dump", result.dumpDir.string()});
  result.status = fixtures::runGame(std::move(args), first);
  return result;
}

Play GameTest::play(const std::string& keys, std::uint32_t seed, app::ProgramId first,
                    const std::vector<std::string>& operands) {
  std::vector<std::string> args = {"--seed", std::to_string(seed), "--keys", keys};
  args.insert(args.end(), operands.begin(), operands.end());
  return runWith(args, first);
}

record::BattleResults GameTest::results() const {
  record::BattleResults out;
  std::string error;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value. After a failure the caller still gets `out`.
  EXPECT_TRUE(record::parseResults(readFile(file("RESULTS.dat")), out, error)) << error;
  return out;
}

record::CampaignValues GameTest::campaign() const {
  record::CampaignValues out;
  std::string error;
  EXPECT_TRUE(record::parseCampaign(readFile(file("campaign.dat")), out, error)) << error;
  return out;
}

void GameTest::fillHighScores() const {
  record::HighScoreTable table;
  for (auto& entry : table) entry = {"Themistocles", "01-01-0480", 3, 3, 30000};
  // The inner call writes the first table into an empty file text, and the outer one adds the
  // second table to that result.
  put(record::kHighScoreFileName,
      record::withTable(record::withTable("", record::tableBase(0), table), record::tableBase(10),
                        table));
}

void expectResultsMatchScreens(const std::string& resultsText, const std::string& finalReport,
                               const std::string& winner, int surrendered) {
  const std::vector<std::string> lines = crlfLines(resultsText);
  ASSERT_EQ(lines.size(), 13u) << resultsText;
  record::BattleResults res;
  std::string error;
  ASSERT_TRUE(record::parseResults(resultsText, res, error)) << error;
  const auto& tally = res.lossTally;

  // The final report: one row a ship, its fate or its speed at column 72.
  ASSERT_NE(finalReport.find("Final report of status."), std::string::npos) << finalReport;
  // Kind 2 is sunk or given up, 3 gone from the map or aground, 4 still in play, 6 captured. Any
  // speed name means the ship is still in play.
  const std::map<std::string, int> kindOfFate = {{"sank", 2},     {"left map", 3}, {"aground", 3},
                                                 {"captured", 6}, {"back", 4},     {"rest", 4},
                                                 {"slow", 4},     {"moderate", 4}, {"ram", 4}};
  std::array<std::array<int, 3>, 7> shown{};  // [kind][side], as the tallies
  for (int slot = 1; slot <= 20; ++slot) {
    const int side = slot <= 10 ? 1 : 2;
    // Slots 1 to 10 are on rows 4 to 13 and slots 11 to 20 on rows 15 to 24; row 14 between the
    // sides is skipped.
    const std::string line = dumpRow(finalReport, side == 1 ? slot + 3 : slot + 4);
    if (line.rfind("Velcora", 0) != 0) continue;
    ++shown[1][side];
    // A long rowers bar may run on past column 72 round the speed name: keep the letters only.
    std::string fate;
    for (char c : fromColumn(line, 72)) {
      if ((c >= 'a' && c <= 'z') || c == ' ') fate += c;
    }
    const auto kind = kindOfFate.find(trimmed(fate));
    if (kind == kindOfFate.end()) {
      ADD_FAILURE() << "no fate or speed for ship " << slot << ": " << line;
      continue;
    }
    ++shown[kind->second][side];
  }
  // With six ships surrendered, a report showing 6 captured and 0 sunk becomes 0 and 6, as the
  // file tallies them.
  shown[6][1] -= surrendered;
  shown[2][1] += surrendered;
  for (int kind = 1; kind <= 6; ++kind) {
    for (int side = 1; side <= 2; ++side) {
      if (kind != 5) {
        EXPECT_EQ(tally[kind][side], shown[kind][side])
            << "tally kind " << kind << " side " << side;
      }
      EXPECT_EQ(lines[static_cast<std::size_t>(2 * kind - 2 + side)],
                std::to_string(tally[kind][side]));
    }
  }
  EXPECT_EQ(tally[5][1], 0);
  EXPECT_EQ(tally[5][2], 0);
  for (int side = 1; side <= 2; ++side) {
    // Kind 1 counts all of a side's ships, so the separate fates must add up to it.
    EXPECT_EQ(tally[2][side] + tally[3][side] + tally[4][side] + tally[6][side], tally[1][side])
        << "side " << side;
  }

  // The winner screen: the title, the five tally rows and the margin.
  ASSERT_NE(winner.find("won by"), std::string::npos) << winner;
  EXPECT_EQ(trimmed(fromColumn(dumpRow(winner, 4), 11)), res.scenarioTitle);
  const std::array<std::pair<int, int>, 5> rows = {{{10, 1}, {11, 2}, {12, 6}, {14, 3}, {16, 4}}};
  for (const auto& [row, kind] : rows) {
    // An empty optional never equals a number, so a blank cell fails here even when the tally is
    // 0.
    EXPECT_EQ(numberAt(dumpRow(winner, row), 23), tally[kind][1]) << "row " << row;
    EXPECT_EQ(numberAt(dumpRow(winner, row), 28), tally[kind][2]) << "row " << row;
  }
  const int margin = res.sideScore[1] - res.sideScore[2];
  // Equal scores go to side 2, with a margin of 0. The margin is negative when side 2 leads, hence
  // the `abs` below.
  const std::string name = res.sideScore[2] < res.sideScore[1] ? res.sideName[1] : res.sideName[2];
  EXPECT_EQ(trimmed(fromColumn(dumpRow(winner, 18), 11)),
            name + " won by " + std::to_string(std::abs(margin)));
}

}  // namespace zod::game_test
