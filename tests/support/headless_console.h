#pragma once
// The console on the headless platform as most tests drive it: scripted keys, the tones it played
// read back from its sound log, its screen read back as rows, and a run stopped where the keys
// run out.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console/console.h"
#include "common/platform/headless_platform.h"

namespace zod::fixtures {

struct LoggedTone {
  double frequency = 0;
  double ticks = 0;
  friend bool operator==(const LoggedTone&, const LoggedTone&) = default;
  friend std::ostream& operator<<(std::ostream& out, const LoggedTone& t) {
    return out << "(" << t.frequency << ", " << t.ticks << ")";
  }
};

// The tones of a sound log (start, frequency, ticks a line), as played.
std::vector<LoggedTone> readToneLog(const std::filesystem::path& path);

class HeadlessConsole {
 public:
  // The console with these options; soundLog is read back by tones().
  explicit HeadlessConsole(console::ConsoleOptions options);
  // Pressing these key tokens (see key_script.h), logging tones to soundLog when it is given.
  explicit HeadlessConsole(std::string_view tokens = "", std::string soundLog = {});
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // Row r (1..25) as its character bytes (see cellRow), every column.
  std::string cells(int r) const;
  // The same, trailing blanks removed.
  std::string row(int r) const;
  // Row r of the screen's text dump (UTF-8, see screenRow), trailing blanks removed.
  std::string textRow(int r) const;
  // Rows from..to as their character bytes, joined blanks and all, as wrapped text reads.
  std::string rows(int from, int to) const;
  // Every tone played so far, silent ones included; the log is flushed first.
  std::vector<LoggedTone> tones();

  platform::HeadlessPlatform platform;
  console::Console con;
  std::string soundLog;
};

// Runs f until it returns or stops at a key wait the script has no key for; true when the keys
// ran out there. Any other stop of the program fails the test.
template <class F>
bool ranOutOfKeys(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const console::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 3) << exit.message;
    return true;
  }
  return false;
}

}  // namespace zod::fixtures
