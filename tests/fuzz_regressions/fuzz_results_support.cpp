// The fuzz entries of the results program's files: the results file the battle leaves, and the
// high-score file, whose damaged records must read as something and write back unchanged.

#include <string>

#include "common/record/results_file.h"
#include "results/high_score_table.h"
#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {
namespace {

// Names and dates must match in full, so a difference in padding alone makes two entries unequal.
bool sameEntry(const record::HighScoreEntry& a, const record::HighScoreEntry& b) {
  return a.name == b.name && a.date == b.date && a.speedOfPlay == b.speedOfPlay &&
         a.difficulty == b.difficulty && a.score == b.score;
}

// The loop runs to the size of a and indexes b with it, so b must hold at least as many entries.
bool sameTable(const record::HighScoreTable& a, const record::HighScoreTable& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameEntry(a[i], b[i])) return false;
  }
  return true;
}

// Returns an empty string when all holds, otherwise the first problem found. Reading has no way to
// refuse, so even an empty or cut-off file must give a usable table.
std::string checkTable(const std::string& file, int base) {
  const record::HighScoreTable table = record::readTable(file, base);
  for (const record::HighScoreEntry& entry : table) {
    if (entry.name.size() != record::kNameBytes || entry.date.size() != record::kDateBytes) {
      return "a name or date of the wrong length";
    }
    if (entry.score < -record::kMaxScore || entry.score > record::kMaxScore) {
      return "a score beyond any result: " + std::to_string(entry.score);
    }
    for (const std::string& text :
         {results::shownText(entry.name), results::shownText(entry.date)}) {
      for (char c : text) {
        // Without the cast, bytes from 128 up would be negative where char is signed and would
        // count as control bytes.
        if (static_cast<unsigned char>(c) < 32) return "a control byte reaches the screen";
      }
    }
  }
  // Written back, the table reads as it was, and every byte outside its five records stays.
  const std::string written = record::withTable(file, base, table);
  // The base counts records, not bytes.
  const std::size_t first = static_cast<std::size_t>(base) * record::kRecordBytes;
  const std::size_t end = first + record::kTableSlots * record::kRecordBytes;
  // A file that ends before the table does must grow to the table's end; a longer one keeps its
  // size.
  if (written.size() != std::max(file.size(), end)) return "the written file has the wrong size";
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Bytes past the old end count as zero, so any gap that writing fills must hold zeros.
    const char was = i < file.size() ? file[i] : '\0';
    // Only offsets 0 to 29 of each table record may change; the rest of the record must stay as it
    // was.
    const bool field = i >= first && i < end && (i - first) % record::kRecordBytes < 30;
    if (!field && written[i] != was) return "a byte outside the table's fields changed";
  }
  if (!sameTable(record::readTable(written, base), table)) return "a table reads back otherwise";
  return {};
}

}  // namespace

std::string consumeResultsFile(Bytes bytes) {
  record::BattleResults got;
  got.scenarioTitle = "mark";  // a refused read must leave it in place
  std::string error;
  if (!record::parseResults(std::string(asText(bytes)), got, error)) {
    if (error.find(record::kResultsFileName) == std::string::npos) {
      return "the error names no file: " + error;
    }
    if (got.scenarioTitle != "mark") return "a refused results file changed the results";
    return {};
  }
  for (const auto& kind : got.lossTally) {
    // Starts at 1, so slot 0 is not checked.
    for (std::size_t side = 1; side < kind.size(); ++side) {
      if (kind[side] < 0 || kind[side] > 9) return "a tally of " + std::to_string(kind[side]);
    }
  }
  // Side 1 minus side 2: scores of 500 and 800 must give -300.
  const int margin = record::battleMargin(got);
  if (margin != got.sideScore[1] - got.sideScore[2]) return "the margin is not the difference";
  return {};
}

std::string consumeHighScores(Bytes bytes) {
  const std::string file(asText(bytes));
  // The same bytes are checked at the table base of each stage, and the first problem ends the
  // run.
  for (int stage : {0, 10}) {
    if (std::string problem = checkTable(file, record::tableBase(stage)); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

}  // namespace zod::fuzz
