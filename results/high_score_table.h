#pragma once
// Putting a new entry into the high-score table, and showing what the file stores.

#include <functional>
#include <string>
#include <string_view>

#include "common/record/high_score_file.h"

namespace zod::results {

// One step of the insertion: the carried entry goes into the slot when it scores more, and an
// empty slot gives way to any non-zero score, a negative one too.
bool takesSlot(int slotScore, int carriedScore);

// The insertion pass: from slot 1 down, the carried entry changes places with each slot it takes,
// the entry it displaces being carried on. Just before the first exchange, nameEntry gives the new
// entry its name and date (once a run); slotSettled(i) follows each slot 1..5 in turn. Returns
// whether the new entry went in. What is carried past slot 5 is dropped.
bool insertEntry(record::HighScoreTable& table, record::HighScoreEntry carried,
                 const std::function<void(record::HighScoreEntry&)>& nameEntry,
                 const std::function<void(int slot)>& slotSettled = {});

// A name or date as the screen shows it: control bytes, which the screen would act on, as blanks.
std::string shownText(std::string_view stored);

}  // namespace zod::results
