/*
 * Carries a battle's outcome from its record to the results file and back. resultsOf picks the
 * fields, formatResults lays them out and parseResults reads them in the same order, so a change
 * to one of these two needs the same change in the other. The file functions at the end add the
 * game directory and the error messages.
 */
#include "common/record/results_file.h"

#include <filesystem>
#include <system_error>

#include "common/files/item_reader.h"
#include "common/files/item_writer.h"
#include "common/record/game_file.h"

namespace zod::record {

// Both scores are promoted to int before the subtraction, so 32767 less -32768 gives 65535 without
// wrapping.
int battleMargin(const BattleResults& results) {
  return results.sideScore[kAthens] - results.sideScore[kSparta];
}

BattleResults resultsOf(const BattleRecord& rec) {
  BattleResults results;
  results.scenarioTitle = rec.scenarioTitle;
  results.sideName = rec.sideName;
  results.sideScore = rec.sideScore;
  results.campaignStage = rec.campaignStage;
  results.lossTally = rec.lossTally;
  return results;
}

std::string formatResults(const BattleResults& results) {
  files::ItemWriter out;
  out.text(results.scenarioTitle);
  out.text(results.sideName[kAthens]);
  out.text(results.sideName[kSparta]);
  out.integer(results.sideScore[kAthens]);
  out.integer(results.sideScore[kSparta]);
  out.integer(results.campaignStage);
  // One line for the six items above, then one for each of 6 x 2 tallies, makes thirteen.
  out.endLine();
  for (std::size_t kind = Tally::AtStart; kind <= Tally::CapturedByBoarding; ++kind) {
    for (std::size_t side = kAthens; side <= kSparta; ++side) {
      out.integer(results.lossTally[kind][side]);
      out.endLine();
    }
  }
  return out.contents();
}

bool parseResults(const std::string& text, BattleResults& out, std::string& error) {
  files::ItemReader in(text, kResultsFileName);
  BattleResults got;
  in.readText(got.scenarioTitle, "scenario title");
  in.readText(got.sideName[kAthens], "first side's name");
  in.readText(got.sideName[kSparta], "second side's name");
  in.readInt(got.sideScore[kAthens], "first side's score");
  in.readInt(got.sideScore[kSparta], "second side's score");
  in.readInt(got.campaignStage, "campaign stage");
  for (std::size_t kind = Tally::AtStart; kind <= Tally::CapturedByBoarding; ++kind) {
    for (std::size_t side = kAthens; side <= kSparta; ++side) {
      // Only the tallies are given limits; the scores and the stage are read without any.
      in.readInt(got.lossTally[kind][side], "ship count", 0, kMaxFleetSize);
    }
  }
  // The reader is asked once, after all items. On a fault got is dropped and out keeps its old
  // contents.
  if (!in.ok()) {
    error = in.error();
    return false;
  }
  out = std::move(got);
  return true;
}

files::FileKind resultsFileKind() {
  // Runs the full parser and throws the values away, so a file counts as results exactly when
  // parseResults accepts it.
  return {"a results file", [](std::string_view bytes) {
            BattleResults existing;
            std::string ignored;
            return parseResults(std::string(bytes), existing, ignored);
          }};
}

bool writeResultsFile(const files::GameDir& dir, const BattleResults& results, std::string& error,
                      const files::WriteFaults& faults) {
  const std::filesystem::path path = dir.pathForWriting(kResultsFileWrittenName);
  if (files::writeFileAtomically(path, formatResults(results), error, faults, resultsFileKind()))
    return true;
  std::error_code ec;
  // ec is not looked at, so a failed removal does not replace the writer's message.
  if (!std::filesystem::is_symlink(path, ec)) std::filesystem::remove(path, ec);
  // The writer's message starts with the whole path; the file's name is enough on the screen.
  const std::string full = path.string();
  // "/games/RESULTS.dat: reason" becomes "RESULTS.dat: reason"; a message that starts in another
  // way is left whole.
  if (error.compare(0, full.size(), full) == 0) {
    error.replace(0, full.size(), path.filename().string());
  }
  return false;
}

bool readResultsFile(const files::GameDir& dir, BattleResults& out, std::string& error) {
  std::string text;
  if (readGameFile(dir, kResultsFileName, text, error) != GameFileRead::Read) return false;
  return parseResults(text, out, error);
}

}  // namespace zod::record
