#include "results_rig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "results/results_program.h"
#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::results::testing {

std::string resultsFileText(const ResultsFileFields& fields) {
  std::string text = "\"" + fields.title + "\",\"" + fields.side1 + "\",\"" + fields.side2 + "\"," +
                     std::to_string(fields.score1) + "," + std::to_string(fields.score2) + "," +
                     std::to_string(fields.stage) + "\r\n";
  for (const auto& kind : fields.tallies) {
    for (int count : kind) text += std::to_string(count) + "\r\n";
  }
  return text;
}

std::string scoreRecord(const std::string& name, const std::string& date, int speed, int difficulty,
                        std::array<unsigned char, 4> score) {
  std::string record = name.substr(0, 12);
  record.resize(12, ' ');
  record += date;
  record.resize(22, ' ');
  for (int v : {speed, difficulty}) {
    record += static_cast<char>(v & 0xFF);
    record += static_cast<char>((v >> 8) & 0xFF);
  }
  for (unsigned char b : score) record += static_cast<char>(b);
  record += std::string(2, '\0');
  return record;
}

namespace {

console::ConsoleOptions scripted(const std::string& tokens, const std::string& soundLog) {
  console::ConsoleOptions o = fixtures::scriptedKeys(tokens, soundLog);
  o.fixedDate = kTestDate;
  return o;
}

}  // namespace

ConsoleRig::ConsoleRig(const std::string& tokens, const std::string& log)
    : con(platform, scripted(tokens, log)), soundLog(log) {}

std::vector<std::pair<double, double>> ConsoleRig::tones() {
  con.finish();  // flushes the log
  std::ifstream in(soundLog);
  std::vector<std::pair<double, double>> played;
  double start = 0, frequency = 0, ticks = 0;
  while (in >> start >> frequency >> ticks) played.emplace_back(frequency, ticks);
  return played;
}

std::string ConsoleRig::rows(int from, int to) const {
  const auto& screen = con.screen();
  std::string text;
  for (int r = from; r <= to; ++r) {
    for (int column = 1; column <= screen.columns; ++column) {
      const std::size_t cell = static_cast<std::size_t>((r - 1) * screen.columns + column - 1);
      text += static_cast<char>(screen.textMemory[cell * 2]);
    }
  }
  return text;
}

std::string ConsoleRig::row(int r) const {
  return fixtures::trimmedRight(fixtures::cellRow(con.screen(), r));
}

int ConsoleRig::foreground(int r, int column) const {
  const auto& screen = con.screen();
  const std::size_t cell = static_cast<std::size_t>((r - 1) * screen.columns + column - 1);
  return screen.textMemory[cell * 2 + 1] & 15;
}

SundavorRun runProgram(ConsoleRig& rig, const std::filesystem::path& gameDir) {
  app::Options options;
  options.gameDir = gameDir.string();
  app::Session session{rig.con, options, std::nullopt};
  SundavorRun run;
  try {
    run.next = runSundavor(session);
  } catch (const console::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 3) << exit.message;
    run.ranOut = true;
  }
  return run;
}

}  // namespace zod::results::testing
