#pragma once
// What the results program's tests share: a fresh game directory with the files the battle and
// the set-up programs would leave in it, and the headless console driven by scripted keys.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app/options.h"
#include "common/app/session.h"
#include "common/console/console.h"
#include "common/platform/headless_platform.h"
#include "common/record/campaign_file.h"
#include "tests/support/game_dir.h"

namespace zod::results::testing {

// Names parameterised cases after their `name` member.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
    return param.param.name;
  }
};

inline constexpr const char* kTestDate = "03-15-1987";

// The contents of a results file as the battle program writes it: 13 lines ended by CR LF,
// strings in double quotes. tallies[kind - 1] = {side 1, side 2}.
struct ResultsFileFields {
  std::string title = "The Bay of Salamis";
  std::string side1 = "Athens";
  std::string side2 = "Sparta";
  int score1 = 120;
  int score2 = 45;
  int stage = 0;
  std::array<std::array<int, 2>, 6> tallies{{{3, 3}, {1, 2}, {0, 0}, {2, 0}, {0, 0}, {0, 1}}};
};
std::string resultsFileText(const ResultsFileFields& fields);

// The 32-byte record of a high-score entry, built from the fields by hand (not by the code under
// test): name padded to 12 with blanks, date to 10, 16-bit fields low byte first, score bytes as
// given, two zero bytes.
std::string scoreRecord(const std::string& name, const std::string& date, int speed, int difficulty,
                        std::array<unsigned char, 4> score);

using fixtures::GameDirTest;

// The console on the headless platform with scripted keys and the fixed test date.
struct ConsoleRig {
  platform::HeadlessPlatform platform;
  console::Console con;
  explicit ConsoleRig(const std::string& tokens, const std::string& soundLog = "");
  // Screen row (1..25) as its character bytes, trailing blanks removed.
  std::string row(int r) const;
  // Rows from..to joined whole, blanks and all, as wrapped text reads.
  std::string rows(int from, int to) const;
  // Foreground colour of one cell.
  int foreground(int r, int column) const;
  // The tones played so far as (frequency, ticks), from the sound log given.
  std::vector<std::pair<double, double>> tones();

  std::string soundLog;
};

// A whole run of the results program in the game directory. ranOut: the keys ran out at a wait
// (the screen then shows that moment).
struct SundavorRun {
  std::optional<app::ProgramId> next;
  bool ranOut = false;
};
SundavorRun runProgram(ConsoleRig& rig, const std::filesystem::path& gameDir);

}  // namespace zod::results::testing
