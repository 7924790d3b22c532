/*
 * Shows the outcome of a battle: the picture first, then the title, the ship counts and the winner
 * printed over it. It only reads the results, and winnerOf decides whose name and margin appear.
 */
#include "results/winner_screen.h"

#include <array>
#include <cstdlib>

#include "common/app/screen_images.h"
#include "results/screen_helpers.h"

namespace zod::results {
namespace {

constexpr int kYellow = 14;
constexpr int kLightCyan = 11;
constexpr int kLightGreen = 10;

// Ties a tally kind to its screen row. The rows are not consecutive, so they are listed rather
// than computed.
struct TallyRow {
  int row;
  record::Tally::Kind kind;
};

// Kind 5 is never used and not shown.
constexpr std::array<TallyRow, 5> kTallyRows = {{
    {10, record::Tally::AtStart},
    {11, record::Tally::SunkOrSurrendered},
    {12, record::Tally::CapturedByBoarding},
    {14, record::Tally::LeftMapOrAground},
    {16, record::Tally::InPlay},
}};

}  // namespace

Winner winnerOf(const record::BattleResults& results) {
  // Strictly less: at 50 to 50 this is false and Sparta's name is taken, with a margin of 0.
  const bool athensWon = results.sideScore[record::kSparta] < results.sideScore[record::kAthens];
  // The battle margin is Athens less Sparta, so 30 to 50 gives -20; the screen shows 20 beside the
  // winner's name.
  return {results.sideName[athensWon ? record::kAthens : record::kSparta],
          std::abs(record::battleMargin(results))};
}

void showWinner(console::Console& con, const std::filesystem::path& gameDir,
                const record::BattleResults& results) {
  con.textScreen(40);
  // Must precede the printing, or the picture would cover the text.
  app::showScreenImage(con, gameDir, "velwin.bld");
  con.textColour(kYellow, 0);
  con.locate(4, 11);
  con.print(results.scenarioTitle);
  for (const TallyRow& line : kTallyRows) {
    const auto& counts = results.lossTally[line.kind];
    con.locate(line.row, 23);
    con.textColour(kLightCyan, 0);
    con.printInteger(counts[record::kAthens]);
    con.padToColumn(27);  // the print position moves on to column 28
    con.textColour(kLightGreen, 0);
    con.printInteger(counts[record::kSparta]);
  }
  const Winner winner = winnerOf(results);
  con.textColour(kLightRed, 0);
  con.locate(18, 11);
  con.print(winner.name);
  con.print(" won by");
  con.printInteger(winner.margin);
  // Keys pressed while the battle ended are not taken as the answer to this screen.
  while (!con.pollKey().empty()) {
  }
  con.waitKey();
}

}  // namespace zod::results
