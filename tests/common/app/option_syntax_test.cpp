// How options are written: a value as the next word or after '=', a flag with no value, and a
// --help that lists exactly what each of the three programs takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/app/options.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

namespace fs = std::filesystem;

// Feeds command lines to parseOptions and checks the outcome, the message and the options it fills
// in; no session is started. The tests go from accepted values, written both ways, to refused
// ones, and end by holding the parser against the text of --help for each program named here.
// Options are compared through held(), which flattens them into one string. Each parse starts from
// a new Options object, so nothing carries over from the line before.
const char* const kPrograms[] = {"kelmir", "velcora", "sundavor"};

// A keys file and a folder that options may name; "@" in an argument stands for the folder.
class OptionSyntax : public ::testing::Test {
 protected:
  void SetUp() override { fixtures::writeFile(dir_ / "keys.txt", "# seed 9\nx\n"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Edits its own copy, so a case keeps its "@" and can be placed again for the next program. The
  // search resumes behind the inserted path, which may itself contain an "@".
  std::vector<std::string> placed(std::vector<std::string> args) const {
    for (std::string& a : args) {
      for (std::size_t at = a.find('@'); at != std::string::npos; at = a.find('@', at)) {
        a.replace(at, 1, dir_.string());
        at += dir_.string().size();
      }
    }
    return args;
  }

  fs::path dir_ = fixtures::freshTestDir("zod_option_syntax");
};

// What the options hold that a value can change.
std::string held(const Options& o) {
  // The bars keep neighbouring fields apart, and "-" marks an option that was not given, so a seed
  // of 0 reads differently from no seed.
  std::string text =
      std::to_string(o.script.size()) + "|" + o.dumpDir + "|" + o.soundLogPath + "|" +
      (o.seed ? std::to_string(*o.seed) : "-") + "|" + o.gameDir + "|" + std::to_string(o.battles) +
      "|" + (o.scenarioFilter ? std::to_string(*o.scenarioFilter) : "-") + "|" +
      (o.difficultyFilter ? std::to_string(*o.difficultyFilter) : "-") + "|" + o.recordKeysPath;
  // The count alone would make two scripts of equal length look the same, so the keys themselves
  // are added.
  for (const auto& key : o.script) text += "|" + key.token;
  return text;
}

struct ValueCase {
  const char* option;
  const char* value;
  std::vector<std::string> others;  // what the option needs beside it
  // Cases that build on --battles name velcora instead, since the other programs refuse that
  // option.
  const char* program = "kelmir";
};

TEST_F(OptionSyntax, EveryValueIsTakenAfterAnEqualsSignAsAfterASpace) {
  // The least that --scenario, --difficulty and --jobs need around them: they depend on --battles,
  // which in turn needs --headless and --autopilot.
  const std::vector<std::string> table = {"--headless", "--autopilot", "--battles", "2"};
  const ValueCase cases[] = {
      {"--keys", "a F1 Enter", {}},
      {"--keys-file", "@/keys.txt", {}},
      {"--record-keys", "@/out.txt", {}},
      {"--dump", "@/dumps", {}},
      {"--sound-log", "@/tones.log", {}},
      {"--seed", "4294967295", {}},
      {"--dir", "@", {}},
      {"--battles", "3", {"--headless", "--autopilot"}, "velcora"},
      {"--scenario", "4", table, "velcora"},
      {"--difficulty", "1", table, "velcora"},
      {"--jobs", "5", table, "velcora"},
  };
  for (const ValueCase& c : cases) {
    // For --seed the two lines are "--seed 4294967295" and "--seed=4294967295", each behind the
    // same other options.
    std::vector<std::string> spaced = c.others;
    spaced.insert(spaced.end(), {c.option, c.value});
    std::vector<std::string> joined = c.others;
    joined.push_back(std::string(c.option) + "=" + c.value);
    Options apart;
    Options together;
    std::string message;
    // An assertion and not an expectation: after a failed parse there would be no meaningful
    // options to compare.
    ASSERT_EQ(parseOptions(placed(spaced), c.program, apart, message), ParseOutcome::Run)
        << c.option << ": " << message;
    ASSERT_EQ(parseOptions(placed(joined), c.program, together, message), ParseOutcome::Run)
        << c.option << ": " << message;
    EXPECT_EQ(held(together), held(apart)) << c.option;
    // Two equal results could also mean that both spellings dropped the value; for an option that
    // stands alone, differing from the defaults rules that out.
    EXPECT_NE(held(together), held(Options{})) << c.option;
  }
}

TEST_F(OptionSyntax, AfterAnEqualsSignANameMayLookLikeAnOptionButNotBeEmpty) {
  Options options;
  std::string message;
  // The equals sign settles that "--odd" is the value. As a separate word it would be refused,
  // since a next word that looks like an option is taken for a forgotten value.
  ASSERT_EQ(parseOptions({"--record-keys=--odd"}, "kelmir", options, message), ParseOutcome::Run)
      << message;
  EXPECT_EQ(options.recordKeysPath, "--odd");
  for (const char* option : {"--keys-file", "--record-keys", "--dump", "--sound-log", "--dir"}) {
    Options refused;
    EXPECT_EQ(parseOptions({std::string(option) + "="}, "kelmir", refused, message),
              ParseOutcome::UsageError);
    EXPECT_NE(message.find(std::string(option) + " needs a value, not ''"), std::string::npos)
        << message;
  }
  Options table;
  // An empty number gets the message about the range, not the "needs a value" of the names above.
  EXPECT_EQ(parseOptions({"--headless", "--autopilot", "--battles="}, "velcora", table, message),
            ParseOutcome::UsageError);
  EXPECT_NE(message.find("--battles takes a whole number from 1 to 100000"), std::string::npos)
      << message;
}

TEST_F(OptionSyntax, AnOptionWithoutAValueRefusesOne) {
  // --help and --version are here too: with a value attached they must end as a usage error and
  // not show their text.
  for (const char* flag : {"--headless", "--fullscreen", "--integer-scaling", "--no-config",
                           "--resumable", "--user-dir", "--autopilot", "--help", "--version"}) {
    Options options;
    std::string message;
    const std::string arg = std::string(flag) + "=yes";
    EXPECT_EQ(parseOptions({arg}, "kelmir", options, message), ParseOutcome::UsageError) << flag;
    EXPECT_EQ(message, "kelmir: " + std::string(flag) + " takes no value, not '" + arg + "'");
  }
}

TEST_F(OptionSyntax, AnUnknownOptionIsNamedWithItsValue) {
  // Near misses: "--seed7" must not be read as --seed with the value 7, "-h=1" is no way to ask
  // for help, and "--=7" has no name before the sign. The message repeats the whole word, value
  // included.
  for (const char* arg : {"--bogus", "--bogus=3", "--seed7", "-x", "-h=1", "--=7"}) {
    Options options;
    std::string message;
    EXPECT_EQ(parseOptions({arg}, "kelmir", options, message), ParseOutcome::UsageError) << arg;
    EXPECT_EQ(message, "kelmir: unknown option '" + std::string(arg) + "'");
  }
}

// Each program's --help names what it takes and leaves out what it refuses.
struct HelpCase {
  const char* shown;  // how --help names it at the start of its line
  std::vector<std::string> args;
  // True where velcora alone takes the arguments; the other two programs must refuse them and
  // leave the option out of their help.
  bool battleProgramOnly;
};

TEST_F(OptionSyntax, HelpListsWhatEachProgramTakesAndNothingElse) {
  const std::vector<std::string> table = {"--headless", "--autopilot", "--battles", "2"};
  // Adds an option to a copy of the table line, so each case gets the full set that makes it
  // valid.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = table;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const HelpCase cases[] = {
      {"--headless", {"--headless"}, false},
      {"--keys", {"--keys", "x"}, false},
      {"--keys-file", {"--keys-file", "@/keys.txt"}, false},
      {"--record-keys", {"--record-keys", "@/out.txt"}, false},
      {"--dump", {"--dump", "@/d"}, false},
      {"--sound-log", {"--sound-log", "@/tones.log"}, false},
      {"--seed", {"--seed", "1"}, false},
      {"--dir", {"--dir", "@"}, false},
      {"--fullscreen", {"--fullscreen"}, false},
      {"--integer-scaling", {"--integer-scaling"}, false},
      {"--no-config", {"--no-config"}, false},
      {"--resumable", {"--resumable"}, false},
      {"--autopilot", {"--autopilot"}, false},
      {"--battles", table, true},
      {"--scenario", with({"--scenario", "1"}), true},
      {"--difficulty", with({"--difficulty", "1"}), true},
      {"--jobs", with({"--jobs", "2"}), true},
      {"RECORDFILE", {"@/battle.rec"}, true},
  };
  for (const char* program : kPrograms) {
    const std::string help = usageText(program);
    const bool battleProgram = std::string(program) == "velcora";
    for (const HelpCase& c : cases) {
      Options options;
      std::string message;
      // What the parser really does with the line, found by trying it, is the measure for the help
      // text below.
      const bool taken =
          parseOptions(placed(c.args), program, options, message) == ParseOutcome::Run;
      const std::string name = c.shown;
      // An option counts as listed when it opens a line, indented by two spaces and followed by
      // one. So "--keys" is not found in the line of "--keys-file", nor in another option's
      // description. RECORDFILE is no option and may stand anywhere.
      const bool listed = name == "RECORDFILE"
                              ? help.find(name) != std::string::npos
                              : help.find("\n  " + name + " ") != std::string::npos;
      EXPECT_EQ(taken, battleProgram || !c.battleProgramOnly)
          << program << " " << name << ": " << message;
      // Compared with the parser's answer and not with the table, so an option added to or dropped
      // from just one side fails here.
      EXPECT_EQ(listed, taken) << program << " " << name;
    }
  }
}

}  // namespace
}  // namespace zod::app
