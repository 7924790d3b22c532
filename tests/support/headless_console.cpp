/*
 * Drives a console from scripted keys and reads back what it did. Rows come from con's screen as
 * it stands at the call, while tones come from the log on disk, which is why tones() finishes the
 * console before reading.
 */
#include "tests/support/headless_console.h"

#include <fstream>

#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::fixtures {

std::vector<LoggedTone> readToneLog(const std::filesystem::path& path) {
  std::vector<LoggedTone> played;
  std::ifstream in(path);
  double start = 0;
  // The start time is read only to step past it; a missing log gives an empty list.
  LoggedTone t;
  while (in >> start >> t.frequency >> t.ticks) played.push_back(t);
  return played;
}

// con must be built before the path is moved out of options.
HeadlessConsole::HeadlessConsole(console::ConsoleOptions options)
    : con(platform, options), soundLog(std::move(options.soundLogPath)) {}

HeadlessConsole::HeadlessConsole(std::string_view tokens, std::string log)
    : HeadlessConsole(scriptedKeys(tokens, std::move(log))) {}

std::string HeadlessConsole::cells(int r) const {
  return cellRow(con.screen(), r);
}

std::string HeadlessConsole::row(int r) const {
  return trimmedRight(cells(r));
}

std::string HeadlessConsole::textRow(int r) const {
  return trimmedRight(screenRow(con.screen(), r));
}

std::string HeadlessConsole::rows(int from, int to) const {
  std::string text;
  for (int r = from; r <= to; ++r) text += cells(r);
  return text;
}

std::vector<LoggedTone> HeadlessConsole::tones() {
  con.finish();  // flushes the log
  return readToneLog(soundLog);
}

}  // namespace zod::fixtures
