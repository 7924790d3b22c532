// The command line every program shares, run through the whole session on the headless console.
#include "common/app/session.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zod::app {
namespace {

// A program that asks for two keys and prints them, standing in for the game's programs.
ProgramId twoKeys(Session& session) {
  // The tests below count on this order: two waits with a different question on screen at each,
  // then a last print with no wait after it.
  console::Console& con = session.console;
  con.textScreen(40);
  con.print("first?");
  // A scripted run dumps the screen as it comes to each wait, so this one makes dump 0001 and the
  // second makes 0002.
  const std::string a = con.waitKey();
  con.locate(2, 1);
  con.print("second?");
  const std::string b = con.waitKey();
  con.locate(3, 1);
  // Both keys are printed side by side, so finding "ab" in a dump proves that both arrived and in
  // the order they were scripted.
  con.print(a + b);
  return ProgramId::End;
}

// Gives back the session's exit status. The program name has to go in before the pointers are
// taken, since an insert may move the strings that argv points at.
int run(std::vector<std::string> args) {
  args.insert(args.begin(), "kelmir");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return runSession(static_cast<int>(argv.size()), argv.data(), ProgramId::Setup,
                    ProgramTable{twoKeys, nullptr, nullptr});
}

std::string slurp(const std::filesystem::path& p) {
  return fixtures::readFile(p);
}

class SessionTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this initializer runs again for every
  // one.
  std::filesystem::path dir = fixtures::freshTestDir("zod_session");
};

TEST_F(SessionTest, DumpsBeforeEachScriptedKeyAndAtExit) {
  // Two keys answer the two waits, and the exit adds a third dump.
  EXPECT_EQ(run({"--headless", "--keys", "a b", "--dump", (dir / "d").string()}), 0);
  const std::vector<std::string> expect = {"0001", "0002", "0003"};
  for (const auto& stem : expect) {
    EXPECT_TRUE(std::filesystem::exists(dir / "d" / (stem + ".png"))) << stem;
    EXPECT_TRUE(std::filesystem::exists(dir / "d" / (stem + ".txt"))) << stem;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "d" / "0004.txt"));
  // Before the first key only the first question is up; at exit both keys are shown.
  const std::string first = slurp(dir / "d" / "0001.txt");
  const std::string last = slurp(dir / "d" / "0003.txt");
  // A row of the text dump is padded to the screen's 40 columns: 6 letters and 34 blanks, then the
  // newline, 41 characters in all.
  EXPECT_EQ(first.substr(0, 41), "first?" + std::string(34, ' ') + "\n");
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 25);
  EXPECT_NE(last.find("ab"), std::string::npos);
}

TEST_F(SessionTest, KeysRunningOutExitWithStatus3AndDumpTheScreen) {
  // The one key answers the first wait. The second wait dumps 0002, finds no key left and ends the
  // session with status 3.
  EXPECT_EQ(run({"--headless", "--keys", "a", "--dump", (dir / "d").string()}), 3);
  EXPECT_NE(slurp(dir / "d" / "0002.txt").find("second?"), std::string::npos);
}

TEST_F(SessionTest, KeysFileTakesCommentsAndLines) {
  // A # hides the rest of its line, and a line end parts keys as a blank does, so this file
  // scripts just x and y.
  fixtures::writeFile(dir / "keys.txt", "# answers\nx   # the first\ny\n");
  EXPECT_EQ(run({"--headless", "--keys-file", (dir / "keys.txt").string(), "--dump",
                 (dir / "d").string()}),
            0);
  EXPECT_NE(slurp(dir / "d" / "0003.txt").find("xy"), std::string::npos);
}

TEST_F(SessionTest, UsageErrorsExitWithStatus2) {
  // Each command line is wrong in its own way: an unknown key name, a missing keys file, a number
  // with a letter behind it, an unknown option, a missing folder, an option without its value.
  const std::vector<std::vector<std::string>> cases = {
      {"--headless", "--keys", "a nonsense"},
      {"--headless", "--keys-file", (dir / "missing.txt").string()},
      {"--headless", "--seed", "12x"},
      {"--headless", "--frobnicate"},
      {"--headless", "--dir", (dir / "not-there").string()},
      {"--headless", "--keys"},
  };
  for (const auto& args : cases) EXPECT_EQ(run(args), 2) << args.back();
}

TEST_F(SessionTest, SoundLogHasOneLineATone) {
  const auto program = [](Session& session) {
    session.console.tone(440, 9.1);
    session.console.tone(32000, 2);
    return ProgramId::End;
  };
  const std::string log = (dir / "tones.log").string();
  // The arguments are built by hand here because run() has twoKeys fixed as its program.
  std::vector<std::string> args = {"kelmir", "--headless", "--sound-log", log};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(runSession(static_cast<int>(argv.size()), argv.data(), ProgramId::Setup,
                       ProgramTable{program, nullptr, nullptr}),
            0);
  // The columns are start, frequency and length. The second tone starts at 9.100 because the
  // first, started at 0, lasts 9.1.
  EXPECT_EQ(slurp(log), "0.000 440.00 9.100\n9.100 32000.00 2.000\n");
}

}  // namespace
}  // namespace zod::app
