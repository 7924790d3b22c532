/*
 * Writes the byte-exact results file and high-score record that the tests feed in or compare
 * against, and drives the whole results program on a scripted console until it returns or its keys
 * run out.
 */
#include "results_rig.h"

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
  // Cutting at 12 before padding keeps a long name out of the date's bytes, and the resize to 22
  // does the same for the date: 12 + 10 + 2 x 2 + 4 + 2 = 32.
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

DatedConsole::DatedConsole(const std::string& tokens, const std::string& log)
    : HeadlessConsole(fixtures::datedKeys(tokens, log)) {}

int DatedConsole::foreground(int r, int column) const {
  // The low four bits of a text attribute are the foreground colour; the mask drops the
  // background.
  return fixtures::attributeAt(con.screen(), r, column) & 15;
}

SundavorRun runProgram(DatedConsole& rig, const std::filesystem::path& gameDir) {
  app::Options options;
  options.gameDir = gameDir.string();
  app::Session session{rig.con, options, std::nullopt};
  SundavorRun run;
  // next is assigned only if runSundavor returns.
  run.ranOut = fixtures::ranOutOfKeys([&] { run.next = runSundavor(session); });
  return run;
}

}  // namespace zod::results::testing
