/*
 * Loads the battle's results: readResultsFile fetches the text and parseResults takes it apart in
 * one pass. The order of the reads is the file's layout, so moving one would assign values to the
 * wrong fields.
 */
#include "results/results_file.h"

#include "common/files/item_reader.h"
#include "results/game_file.h"

namespace zod::results {

// The 16-bit scores are widened to int before the subtraction: 32767 less -32768 gives 65535.
int battleMargin(const BattleResults& results) {
  return results.sideScore[record::kAthens] - results.sideScore[record::kSparta];
}

bool parseResults(const std::string& text, BattleResults& out, std::string& error) {
  files::ItemReader in(text, kResultsFileName);
  // Filled apart from out, so that a faulty file leaves the caller's values untouched.
  BattleResults got;
  in.readText(got.scenarioTitle, "scenario title");
  in.readText(got.sideName[record::kAthens], "first side's name");
  in.readText(got.sideName[record::kSparta], "second side's name");
  in.readInt(got.sideScore[record::kAthens], "first side's score");
  in.readInt(got.sideScore[record::kSparta], "second side's score");
  in.readInt(got.campaignStage, "campaign stage");
  // The tallies come in pairs, Athens then Sparta for one kind, before the next kind starts.
  for (std::size_t kind = record::Tally::AtStart; kind <= record::Tally::CapturedByBoarding;
       ++kind) {
    for (int side : {record::kAthens, record::kSparta}) {
      in.readInt(got.lossTally[kind][static_cast<std::size_t>(side)], "ship count", 0,
                 record::kMaxFleetSize);
    }
  }
  if (!in.ok()) {
    error = in.error();
    return false;
  }
  out = std::move(got);
  return true;
}

bool readResultsFile(const files::GameDir& dir, BattleResults& out, std::string& error) {
  std::string text;
  if (readGameFile(dir, kResultsFileName, text, error) != GameFileRead::Read) return false;
  return parseResults(text, out, error);
}

}  // namespace zod::results
