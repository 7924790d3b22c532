/*
 * Constructs the console base first, then rec, then battle, which is handed con and rec and so
 * needs both in place before it. The token constructor turns its keys into options and delegates.
 */
#include "tests/support/headless_battle.h"

#include "tests/support/test_support.h"

namespace zod::fixtures {

HeadlessBattle::HeadlessBattle(console::ConsoleOptions options, record::BattleRecord record,
                               const std::filesystem::path& gameDir, std::uint32_t seed)
    : HeadlessConsole(std::move(options)),
      rec(std::move(record)),
      battle(con, rec, files::GameDir(gameDir), seed) {}

HeadlessBattle::HeadlessBattle(std::string_view tokens, record::BattleRecord record,
                               const std::filesystem::path& gameDir, std::uint32_t seed)
    : HeadlessBattle(scriptedKeys(tokens), std::move(record), gameDir, seed) {}

}  // namespace zod::fixtures
