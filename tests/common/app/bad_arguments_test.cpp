// Every option of --help given a bad argument: the program stops before it runs, with a message
// that names the option or the path and says what is wrong. Usage faults end with status 2; an
// output that cannot be written, found as the program starts, with status 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/app/session.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

namespace fs = std::filesystem;

// Starts a session with a bad command line and checks the exit status, the text on stderr and that
// no program was entered. A table row holds one such line; the fixture makes a folder with a plain
// file and a subfolder, puts its path in place of "@" and hands the session a stub that records
// being called. Two tests stand outside the table because they change the environment or a
// folder's permissions, and both put these back before they remove their folder. What a row
// expects is a piece of the message, so wording around that piece may change freely.
struct BadArgumentCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  const char* program;            // kelmir, velcora or sundavor
  std::vector<std::string> args;  // "@" stands for the test's own folder
  int status;
  std::string message;  // part of what stderr says; "@" as above
};

// Puts the folder's path in place of each "@". With the folder /tmp/t, "@/file" becomes
// "/tmp/t/file". Arguments and expected messages both pass through here, so a path in a message
// matches the one that was given.
std::string placed(std::string text, const fs::path& dir) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    text.replace(at, 1, dir.string());
    // Goes on behind the inserted path; a folder whose own path holds an "@" would otherwise be
    // expanded again and again without end.
    at += dir.string().size();
  }
  return text;
}

class BadArgument : public ::testing::TestWithParam<BadArgumentCase> {
 protected:
  void SetUp() override {
    // A plain file, a folder, and what a program must never reach: a run that starts.
    fixtures::writeFile(dir_ / "file", "x");
    // "@/none" is deliberately not made: the cases use it as the path that does not exist.
    fs::create_directories(dir_ / "folder");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Builds an argument list as main() would get it, with the program's name first, and returns the
  // session's exit status. Whether a program was entered is left in ran_.
  int run(const BadArgumentCase& c) {
    std::vector<std::string> args = {c.program};
    for (const std::string& a : c.args) args.push_back(placed(a, dir_));
    // Filled only when args is complete: adding a string could move the others and leave these
    // pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Should a session start after all, the stub notes it and ends at once with End, so a failing
    // case does not go on to another program.
    const ProgramEntry program = [this](Session&) {
      ran_ = true;
      return ProgramId::End;
    };
    // A std::string, so that == below compares the text and not two pointers.
    const std::string name = c.program;
    // Any name but the first two falls through to Results, which is how sundavor gets there; a
    // misspelt name in the table would land there too.
    const ProgramId first = name == "kelmir"    ? ProgramId::Setup
                            : name == "velcora" ? ProgramId::Battle
                                                : ProgramId::Results;
    // The same stub fills all three places, so it is noticed whichever program the session enters.
    return runSession(static_cast<int>(argv.size()), argv.data(), first,
                      ProgramTable{program, program, program});
  }

  fs::path dir_ = fixtures::freshTestDir("zod_bad_arguments");
  // GoogleTest builds a new fixture object for each case, so this starts out false every time.
  bool ran_ = false;
};

TEST_P(BadArgument, StopsBeforeTheProgramRunsAndSaysWhy) {
  const BadArgumentCase& c = GetParam();
  ::testing::internal::CaptureStderr();
  // Runs between the start and the end of the capture, so that what the session writes to stderr
  // is all in hand before the first check.
  const int status = run(c);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, c.status) << said;
  EXPECT_FALSE(ran_);
  // Searched for as a part of the output, which lets a case name just the telling piece, such as
  // "Fx" or "not '12x'".
  EXPECT_NE(said.find(placed(c.message, dir_)), std::string::npos) << said;
}

// Works on its own copy and puts the flag in front: {"--seed", "-1"} becomes --headless --seed -1.
// Cases that test --headless itself, or need no other option, are written without it.
std::vector<std::string> headless(std::vector<std::string> more) {
  more.insert(more.begin(), "--headless");
  return more;
}

// Numbers are tried just past their limits: 4294967296 is 2^32, one above the largest seed, and 0
// is one below the least number of battles or jobs. In autopilot_with_a_value the word "on" fills
// velcora's single place for a record, so the complaint is about the second word, as in
// two_records. The sound log messages end in the system's own error texts, so those cases depend
// on its wording. A bad --dir counts as a usage fault with status 2, while a dump folder that
// cannot be used gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgument,
    ::testing::Values(
        // Options that take no value: a value after them is not taken for something else.
        BadArgumentCase{"headless_with_a_value",
                        "kelmir",
                        {"--headless=yes"},
                        2,
                        "kelmir: --headless takes no value, not '--headless=yes'"},
        BadArgumentCase{"unknown_with_a_value",
                        "kelmir",
                        {"--bogus=3"},
                        2,
                        "kelmir: unknown option '--bogus=3'"},
        BadArgumentCase{"fullscreen_with_a_value", "kelmir", headless({"--fullscreen", "yes"}), 2,
                        "kelmir: unexpected argument 'yes'"},
        BadArgumentCase{"integer_scaling_with_a_value", "sundavor",
                        headless({"--integer-scaling", "2"}), 2,
                        "sundavor: unexpected argument '2'"},
        BadArgumentCase{"autopilot_with_a_value", "velcora",
                        headless({"--autopilot", "on", "@/file"}), 2,
                        "velcora: unexpected argument '@/file'"},
        BadArgumentCase{"help_with_a_typo", "kelmir", {"--hlep"}, 2, "unknown option '--hlep'"},
        BadArgumentCase{
            "version_with_a_typo", "kelmir", {"--versoin"}, 2, "unknown option '--versoin'"},
        // Keys.
        BadArgumentCase{"keys_missing", "kelmir", headless({"--keys"}), 2, "--keys needs a value"},
        BadArgumentCase{"keys_unknown_token", "kelmir", headless({"--keys", "a Fx"}), 2, "Fx"},
        BadArgumentCase{"keys_file_missing", "kelmir", headless({"--keys-file", "@/none"}), 2,
                        "cannot read keys file '@/none'"},
        BadArgumentCase{"keys_file_a_folder", "kelmir", headless({"--keys-file", "@/folder"}), 2,
                        "cannot read keys file '@/folder'"},
        BadArgumentCase{"keys_file_empty_name", "kelmir", headless({"--keys-file", ""}), 2,
                        "--keys-file needs a value, not ''"},
        // Outputs.
        BadArgumentCase{"record_keys_option_for_name", "kelmir",
                        headless({"--record-keys", "--dump", "@/d"}), 2,
                        "--record-keys needs a value, not '--dump'"},
        BadArgumentCase{"record_keys_missing_folder", "kelmir",
                        headless({"--record-keys", "@/none/keys.txt"}), 1,
                        "cannot write the recording '@/none/keys.txt'"},
        BadArgumentCase{"dump_missing", "kelmir", headless({"--dump"}), 2, "--dump needs a value"},
        BadArgumentCase{"dump_empty_name", "kelmir", headless({"--dump", ""}), 2,
                        "--dump needs a value, not ''"},
        BadArgumentCase{"dump_a_file", "kelmir", headless({"--dump", "@/file"}), 1,
                        "cannot write the dumps into '@/file': not a directory"},
        BadArgumentCase{"dump_under_a_file", "kelmir", headless({"--dump", "@/file/d"}), 1,
                        "cannot write the dumps into '@/file/d'"},
        BadArgumentCase{"sound_log_missing_folder", "kelmir",
                        headless({"--sound-log", "@/none/tones.log"}), 1,
                        "cannot write the sound log '@/none/tones.log': No such file or directory"},
        BadArgumentCase{"sound_log_a_folder", "sundavor", headless({"--sound-log", "@/folder"}), 1,
                        "cannot write the sound log '@/folder': Is a directory"},
        BadArgumentCase{"sound_log_option_for_name", "kelmir",
                        headless({"--sound-log", "--headless"}), 2,
                        "--sound-log needs a value, not '--headless'"},
        BadArgumentCase{"dump_empty_after_equals", "kelmir", headless({"--dump="}), 2,
                        "--dump needs a value, not ''"},
        // Seed.
        BadArgumentCase{"seed_missing", "velcora", headless({"--seed"}), 2, "--seed needs a value"},
        BadArgumentCase{"seed_negative", "velcora", headless({"--seed", "-1"}), 2,
                        "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        BadArgumentCase{"seed_too_large", "velcora", headless({"--seed", "4294967296"}), 2,
                        "not '4294967296'"},
        BadArgumentCase{"seed_not_a_number", "velcora", headless({"--seed", "12x"}), 2,
                        "not '12x'"},
        BadArgumentCase{"seed_not_a_number_after_equals", "velcora", headless({"--seed=12x"}), 2,
                        "not '12x'"},
        // Game directory.
        BadArgumentCase{"dir_missing", "kelmir", headless({"--dir", "@/none"}), 2,
                        "the game directory '@/none' does not exist"},
        BadArgumentCase{"dir_a_file", "kelmir", headless({"--dir", "@/file"}), 2,
                        "the game directory '@/file' is not a directory"},
        BadArgumentCase{"dir_empty_name", "kelmir", headless({"--dir", ""}), 2,
                        "--dir needs a value, not ''"},
        // The table of battles.
        BadArgumentCase{"battles_zero", "velcora", headless({"--autopilot", "--battles", "0"}), 2,
                        "--battles takes a whole number from 1 to 100000"},
        BadArgumentCase{"battles_without_autopilot", "velcora", headless({"--battles", "3"}), 2,
                        "need --headless --autopilot"},
        BadArgumentCase{"battles_in_kelmir", "kelmir", headless({"--autopilot", "--battles", "3"}),
                        2, "--battles is an option of velcora"},
        BadArgumentCase{"scenario_out_of_range", "velcora",
                        headless({"--autopilot", "--battles", "1", "--scenario", "5"}), 2,
                        "--scenario takes a whole number from 0 to 4"},
        BadArgumentCase{"scenario_without_battles", "velcora",
                        headless({"--autopilot", "--scenario", "1"}), 2,
                        "filter the table of --battles N"},
        BadArgumentCase{"difficulty_out_of_range", "velcora",
                        headless({"--autopilot", "--battles", "1", "--difficulty", "x"}), 2,
                        "--difficulty takes a whole number from 1 to 5"},
        BadArgumentCase{"jobs_zero", "velcora",
                        headless({"--autopilot", "--battles", "1", "--jobs", "0"}), 2,
                        "--jobs takes a whole number from 1 to 1024"},
        BadArgumentCase{"jobs_without_battles", "velcora", headless({"--autopilot", "--jobs", "4"}),
                        2, "--jobs sets how many battles of --battles N are played at once"},
        // The battle program fights one record.
        BadArgumentCase{"two_records", "velcora", headless({"@/file", "@/file"}), 2,
                        "velcora: unexpected argument '@/file'"}),
    [](const auto& p) { return std::string(p.param.name); });

// The player's own folder under a plain file cannot be made.
TEST(BadArgumentUserDir, AFolderThatCannotBeMadeIsNamed) {
  // The variable names a plain file as the data folder, so making a folder below it has to fail,
  // for root as well.
  const fs::path dir = fixtures::freshTestDir("zod_bad_user_dir");
  fixtures::writeFile(dir / "file", "x");
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied before the variable is changed, since setenv may overwrite or release the text that
  // getenv pointed to.
  const std::string saved = before != nullptr ? before : "";
  ::setenv("XDG_DATA_HOME", (dir / "file").c_str(), 1);
  std::vector<std::string> args = {"kelmir", "--headless", "--user-dir"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  // The count has to match args. An empty program table is enough, as the session is expected to
  // stop before it enters a program.
  const int status = runSession(3, argv.data(), ProgramId::Setup, ProgramTable{});
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Put back at once, so that later tests in the same process see the old environment. The pointer
  // is only compared with null here: it tells a variable that was unset from one that was empty,
  // which saved alone cannot.
  if (before != nullptr) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  fs::remove_all(dir);
  // Status 2, not 1: a game directory that cannot be made is treated like a bad --dir, not like an
  // output that cannot be written.
  EXPECT_EQ(status, 2);
  EXPECT_NE(said.find("cannot make the game directory '" + (dir / "file" / "zod").string() + "'"),
            std::string::npos)
      << said;
}

// A folder the player may not write: only where permissions hold (not for root).
TEST(BadArgumentReadOnly, DumpsIntoAReadOnlyFolderStopTheProgram) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path dir = fixtures::freshTestDir("zod_bad_read_only");
  fs::create_directories(dir / "ro");
  ::chmod((dir / "ro").c_str(), 0555);
  // Held as a std::string, so that the comparison with "--dump" below is one of text.
  for (const std::string option : {"--dump", "--sound-log"}) {
    // Neither path exists yet: the dumps need a new folder and the sound log a new file, and both
    // would have to be created inside the read-only one.
    const std::string path = (dir / "ro" / (option == "--dump" ? "d" : "tones.log")).string();
    std::vector<std::string> args = {"kelmir", "--headless", option, path};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    // Four words: the program's name, --headless, the option and its path.
    const int status = runSession(4, argv.data(), ProgramId::Setup, ProgramTable{});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << option;
    EXPECT_NE(said.find("'" + path + "'"), std::string::npos) << said;
  }
  ::chmod((dir / "ro").c_str(), 0755);
  // Comes after the write permission is restored; without it, anything a run had left in the
  // folder could not be deleted.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zod::app
