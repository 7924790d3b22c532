// One libFuzzer program per entry of tests/fuzz_regressions/fuzz_entry_support.cpp; the build
// names the entry in ZOD_FUZZ_TARGET. A broken promise aborts, so libFuzzer saves the input.

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz_regressions/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zod::fuzz::FuzzEntry* const entry = zod::fuzz::findFuzzEntry(ZOD_FUZZ_TARGET);
  if (entry == nullptr) {
    std::fprintf(stderr, "no fuzz entry named %s\n", ZOD_FUZZ_TARGET);
    std::abort();
  }
  const std::string problem = entry->consume(zod::fuzz::Bytes(data, size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", ZOD_FUZZ_TARGET, problem.c_str());
    std::abort();
  }
  return 0;
}
