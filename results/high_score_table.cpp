/*
 * Ranks a new entry into the table in a single downward pass, and makes stored text fit for
 * printing.
 */
#include "results/high_score_table.h"

#include <utility>

namespace zod::results {

bool takesSlot(int slotScore, int carriedScore) {
  // An equal score does not take the slot, so the older entry keeps its place; -5 takes a slot
  // holding 0.
  return (slotScore == 0 && carriedScore != 0) || slotScore < carriedScore;
}

bool insertEntry(record::HighScoreTable& table, record::HighScoreEntry carried,
                 const std::function<void(record::HighScoreEntry&)>& nameEntry,
                 const std::function<void(int slot)>& slotSettled) {
  bool entered = false;
  for (int i = 1; i <= record::kTableSlots; ++i) {
    record::HighScoreEntry& slot = table[static_cast<std::size_t>(i - 1)];
    if (takesSlot(slot.score, carried.score)) {
      if (!entered) nameEntry(carried);
      entered = true;
      std::swap(slot, carried);
    }
    if (slotSettled) slotSettled(i);
  }
  return entered;
}

std::string shownText(std::string_view stored) {
  std::string shown(stored);
  for (char& c : shown) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and be blanked
    // too.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return shown;
}

}  // namespace zod::results
