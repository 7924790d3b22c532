#pragma once
// A battle on the headless console: the console, the record the battle plays and the battle
// itself, as the battle program holds them.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "battle/core/battle.h"
#include "tests/support/headless_console.h"

namespace zod::fixtures {

class HeadlessBattle : public HeadlessConsole {
 public:
  HeadlessBattle(console::ConsoleOptions options, record::BattleRecord record,
                 const std::filesystem::path& gameDir, std::uint32_t seed);
  // Pressing these key tokens.
  HeadlessBattle(std::string_view tokens, record::BattleRecord record,
                 const std::filesystem::path& gameDir, std::uint32_t seed);

  record::BattleRecord rec;
  battle::Battle battle;
};

}  // namespace zod::fixtures
