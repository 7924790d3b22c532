#pragma once
// What the results program's tests share: the files the battle and the set-up programs would leave
// in a game directory, the headless console on the test date, and a whole run of the program.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/app/options.h"
#include "common/app/session.h"
#include "common/record/campaign_file.h"
#include "tests/support/case_name.h"
#include "tests/support/game_dir.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_support.h"

namespace zod::results::testing {

using fixtures::CaseName;

using fixtures::kTestDate;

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

// The headless console with scripted keys on the fixed test date.
struct DatedConsole : fixtures::HeadlessConsole {
  explicit DatedConsole(const std::string& tokens, const std::string& soundLog = "");
  // Foreground colour of one cell.
  int foreground(int r, int column) const;
};

// A whole run of the results program in the game directory. ranOut: the keys ran out at a wait
// (the screen then shows that moment).
struct SundavorRun {
  std::optional<app::ProgramId> next;
  bool ranOut = false;
};
SundavorRun runProgram(DatedConsole& rig, const std::filesystem::path& gameDir);

}  // namespace zod::results::testing
