/*
 * Keeps the one table that ties each fuzz target's name to its function. Callers either walk the
 * whole table or look up a single name, and both ways lead to the same constant entries.
 */
#include <algorithm>
#include <array>

#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {
namespace {

// A new reader gets a line here, a target in fuzz/CMakeLists.txt and a folder of seeds.
constexpr std::array kEntries{
    FuzzEntry{"record_file", consumeRecordFile},
    FuzzEntry{"screen_image", consumeScreenImage},
    FuzzEntry{"screen_source", consumeScreenSource},
    FuzzEntry{"ship_shapes", consumeShipShapes},
    FuzzEntry{"item_reader", consumeItemReader},
    FuzzEntry{"key_script", consumeKeyScript},
    FuzzEntry{"music", consumeMusic},
    FuzzEntry{"turtle", consumeTurtle},
    FuzzEntry{"scenario_file", consumeScenarioFile},
    FuzzEntry{"campaign_file", consumeCampaignFile},
    FuzzEntry{"results_file", consumeResultsFile},
    FuzzEntry{"high_scores", consumeHighScores},
    FuzzEntry{"settings_file", consumeSettingsFile},
};

}  // namespace

// The table lasts as long as the program, so the span and the pointers from findFuzzEntry stay
// valid.
std::span<const FuzzEntry> fuzzEntries() {
  return kEntries;
}

// The name must match exactly, case included.
const FuzzEntry* findFuzzEntry(std::string_view name) {
  const auto* it = std::find_if(kEntries.begin(), kEntries.end(),
                                [name](const FuzzEntry& e) { return e.name == name; });
  return it == kEntries.end() ? nullptr : &*it;
}

}  // namespace zod::fuzz
