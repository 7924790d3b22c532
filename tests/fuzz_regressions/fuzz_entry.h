#pragma once
// What each fuzz target does with one input. The libFuzzer programs of fuzz/ and the ordinary test
// that replays every input that once failed run the same code, so a fixed fault stays fixed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zod::fuzz {

using Bytes = std::span<const std::uint8_t>;

// Feeds the bytes to one reader and checks what its header promises of the result. Returns the
// broken promise, or an empty string; crashes and hangs are left to the sanitizers and libFuzzer.
using ConsumeBytes = std::string (*)(Bytes bytes);

struct FuzzEntry {
  std::string_view name;  // the fuzz target, and its folder in fuzz/corpus and fuzz/regressions
  ConsumeBytes consume;
};

std::span<const FuzzEntry> fuzzEntries();
// nullptr for an unknown name.
const FuzzEntry* findFuzzEntry(std::string_view name);

inline std::string_view asText(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The readers of each area; fuzz_entry_support.cpp lists them by name.
std::string consumeRecordFile(Bytes bytes);
std::string consumeScreenImage(Bytes bytes);
std::string consumeScreenSource(Bytes bytes);
std::string consumeShipShapes(Bytes bytes);
std::string consumeItemReader(Bytes bytes);
std::string consumeKeyScript(Bytes bytes);
std::string consumeMusic(Bytes bytes);
std::string consumeTurtle(Bytes bytes);
std::string consumeScenarioFile(Bytes bytes);
std::string consumeCampaignFile(Bytes bytes);
std::string consumeResultsFile(Bytes bytes);
std::string consumeHighScores(Bytes bytes);
std::string consumeSettingsFile(Bytes bytes);

}  // namespace zod::fuzz
