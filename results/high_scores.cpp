/*
 * Runs the high-score screen from its heading to the last answer. showHighScores loads the file
 * once and draws each slot as the insertion pass settles it, so the question for a name comes up
 * midway, with the better entries already on the screen. The loaded file and the base of the
 * battle's table then serve both possible saves: the one after a new entry and the one after a
 * confirmed clearing.
 */
#include "results/high_scores.h"

#include <cstdlib>

#include "common/console/silent_pause.h"
#include "results/high_score_table.h"
#include "results/screen_helpers.h"

namespace zod::results {
namespace {

constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kYellow = 14;

// The file as the table in use needs it, and whether it may be written over afterwards.
struct HighScoreFile {
  // Passed to both the reading and the writing of a table, together with the base that selects the
  // table.
  std::string bytes;
  bool writable = true;
};

HighScoreFile loadFile(console::Console& con, const files::GameDir& dir) {
  HighScoreFile file;
  std::string error;
  // Only this outcome forbids writing; after any other one the file stays writable.
  if (record::readHighScoreFile(dir, file.bytes, error) == record::HighScoreRead::Unreadable) {
    // What cannot be read cannot be kept: the table shows empty and the file stays as it is.
    file.writable = false;
    reportFileProblem(con, error);
  }
  return file;
}

void save(console::Console& con, const files::GameDir& dir, HighScoreFile& file, int base,
          const record::HighScoreTable& table) {
  // The one guard for both callers: even a confirmed clearing leaves an unreadable file alone.
  if (!file.writable) return;
  std::string error;
  if (!record::writeHighScoreTable(dir, file.bytes, base, table, error)) {
    reportFileProblem(con, error);
  }
}

// Keeps the column one character wide: 12 shows as 2, and -3 as 3, since the sign is dropped
// before the remainder is taken.
char lastDigit(std::int16_t value) {
  return static_cast<char>('0' + std::abs(static_cast<int>(value)) % 10);
}

void showSlot(console::Console& con, int slot, const record::HighScoreEntry& entry) {
  // Slots stand on every other row, slot 1 on row 9 and slot 5 on row 17.
  const int row = 2 * slot + 7;
  con.locate(row, 1);
  con.print(std::string(1, static_cast<char>('0' + slot)));
  con.locate(row, 3);
  con.print(shownText(entry.name));
  con.locate(row, 16);
  con.print(shownText(entry.date));
  con.locate(row, 28);
  con.print(std::string(1, lastDigit(entry.speedOfPlay)));
  con.locate(row, 31);
  con.print(std::string(1, lastDigit(entry.difficulty)));
  con.locate(row, 33);
  con.printInteger(entry.score);
}

void offerClearing(console::Console& con, const files::GameDir& dir, HighScoreFile& file,
                   int base) {
  con.textColour(kCyan, 0);
  con.locate(23, 1);
  con.print("Enter 'c' to clear all scores");
  con.padToColumn(38);
  con.locate(24, 1);
  con.print("Press any key to continue.....");
  con.padToColumn(37);
  const std::string key = con.waitKey();
  if (key != "c" && key != "C") return;
  con.locate(24, 1);
  con.print("Do you really want to do that? (y/n)");
  const std::string answer = con.waitKey();
  if (answer == "y" || answer == "Y") {
    record::HighScoreTable cleared;
    // The clearing also wipes an entry saved a moment ago. Only the file changes: the scores
    // already on the screen are not redrawn.
    cleared.fill(record::clearedEntry());
    save(con, dir, file, base, cleared);
    return;
  }
  con.locate(23, 2);
  con.print("High score file stays the same");
  con.padToColumn(38);
  console::silentPause(con, 20);
}

}  // namespace

void showHighScores(console::Console& con, const files::GameDir& dir,
                    const HighScoreBattle& battle) {
  con.textScreen(40, false);
  con.textColour(kGreen, 0);
  con.clear();
  con.locate(1, 10);
  con.print(battle.scenarioTitle);
  // Zero stands for the single-battle table, anything else for the campaign's.
  const int base = record::tableBase(battle.campaignStage);
  if (base != 0) {
    con.locate(2, 2);
    con.print("High scores: (Campaign)");
  } else {
    con.locate(2, 10);
    con.print("High scores:");
  }
  con.locate(4, 28);
  con.print("Speed  Score");
  con.locate(5, 31);
  con.print("Dif  ");
  con.textColour(kYellow, 0);

  HighScoreFile file = loadFile(con, dir);
  record::HighScoreTable table =
      file.writable ? record::readTable(file.bytes, base) : record::HighScoreTable{};
  record::HighScoreEntry entry;
  entry.speedOfPlay = battle.speedOfPlay;
  entry.difficulty = battle.difficulty;
  entry.score = battle.margin;
  // The pass works on its own copy of entry, so the name and date end up in table, not here. The
  // second callback runs after the exchange and therefore draws the slot's final content.
  const bool entered = insertEntry(
      table, entry,
      [&](record::HighScoreEntry& newEntry) {
        // Row 23 lies below the last slot's row 17, so the question overwrites no score.
        con.locate(23, 1);
        newEntry.name = con.lineInput("Name for new high score? ");
        newEntry.date = con.date();
      },
      [&](int slot) { showSlot(con, slot, table[static_cast<std::size_t>(slot - 1)]); });
  // Saved before the next prompt, so that the entry is stored before another key is awaited.
  if (entered) save(con, dir, file, base, table);
  offerClearing(con, dir, file, base);
}

}  // namespace zod::results
