/*
 * Turns the words of a command line into Options and tries out the places the run will write to.
 * parseOptions takes each word through findOption (is it known), optionValue (what follows it) and
 * applyOption (what it sets). Rules that tie several options together are checked after the last
 * word, because options may come in any order. Nothing here prints or exits: the outcome and the
 * message go back to the caller. parseOptions does not call outputsWritable, which needs Options
 * already filled.
 */
#include "common/app/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/platform/comfort_keys.h"

namespace zod::app {
namespace {

// Reads the file as bytes, with no change to line ends. On false text is left as it was.
bool readWholeFile(const std::string& path, std::string& text) {
  // A folder opens as a stream that reads as empty: no keys, and no word of it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file inserts nothing and sets the fail state of buffer, which is not looked at: the
  // result is an empty text and true.
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// --- autopilot options ---------------------------------------------------------------------

bool wholeNumberIn(const std::string& text, int lo, int hi, int& out) {
  // from_chars skips no blanks and takes no plus sign, and the end check refuses "7x". out may
  // already hold the number when it is refused for its range, so a caller uses it only after true.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// --battles N, --scenario K, --difficulty D, --jobs N: a whole number in the option's range.
bool takeTableOption(const std::string& name, const std::string& value, const std::string& program,
                     Options& options, std::string& message) {
  // One option of the table of battles with the lowest and highest number it takes, both included.
  struct Numbered {
    const char* name;
    int lo, hi;
  };
  // --battles and --jobs begin at 1, which leaves 0 free for "not asked for":
  // autopilotOptionsAgree tests both against 0.
  static constexpr Numbered kNumbered[] = {
      {"--battles", 1, 100000}, {"--scenario", 0, 4}, {"--difficulty", 1, 5}, {"--jobs", 1, 1024}};
  for (const Numbered& n : kNumbered) {
    if (name != n.name) continue;
    int number = 0;
    // A missing value arrives here as an empty text from optionValue and fails like a wrong one,
    // so the player is told the range in both cases.
    if (!wholeNumberIn(value, n.lo, n.hi, number)) {
      message = program + ": " + name + " takes a whole number from " + std::to_string(n.lo) +
                " to " + std::to_string(n.hi);
      return false;
    }
    if (name == "--battles") options.battles = number;
    if (name == "--scenario") options.scenarioFilter = number;
    if (name == "--difficulty") options.difficultyFilter = number;
    if (name == "--jobs") options.jobs = number;
  }
  return true;
}

// The table of battles is computer against computer without a window.
bool autopilotOptionsAgree(const std::string& program, const Options& options,
                           std::string& message) {
  // Each test relies on those before it. "--headless --autopilot --scenario 2" on velcora passes
  // the first two and is stopped by the third, as there is no table to filter.
  const bool filtered = options.scenarioFilter || options.difficultyFilter;
  if ((options.battles > 0 || filtered) && program != "velcora") {
    message = program + ": --battles is an option of velcora, the battle program";
    return false;
  }
  if ((options.battles > 0 || filtered) && !(options.headless && options.autopilot)) {
    message = program + ": --battles, --scenario and --difficulty need --headless --autopilot";
    return false;
  }
  if (filtered && options.battles == 0) {
    message = program + ": --scenario and --difficulty filter the table of --battles N";
    return false;
  }
  if (options.jobs > 0 && options.battles == 0) {
    message = program + ": --jobs sets how many battles of --battles N are played at once";
    return false;
  }
  return true;
}

// The table is the same on every run: without --seed its battles start at seed 1.
void defaultTableSeed(Options& options) {
  if (options.battles > 0 && !options.seed) options.seed = 1;
}

// --- end of autopilot options --------------------------------------------------------------

// Makes the folder when missing; false with the reason when it cannot be made or written.
bool folderWritable(const std::string& dir, std::string& reason) {
  // An error here does not decide by itself. What counts is whether the folder is there
  // afterwards, and made is kept only to explain why it is not.
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    // A plain file at dir gives "not a directory"; where nothing is there, the reason is the one
    // the attempt to make it gave, such as a refused permission.
    reason = std::filesystem::exists(dir, ec) || !made ? "not a directory" : made.message();
    return false;
  }
  // Making files in a folder takes the right to write it and the right to enter it, so both are
  // asked for.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// Finds the folder for --user-dir and makes it with any missing parents. dir is set only on
// success; on failure error holds the reason without the program's name, which applyOption puts in
// front.
bool userGameDir(std::string& dir, std::string& error) {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is passed over as if it were not set, so the folder never depends on
  // where the program was started. With HOME=/h the result is then /h/.local/share/zod.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    error = "neither XDG_DATA_HOME nor HOME is set";
    return false;
  }
  const std::filesystem::path path = base / "zod";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Asked of the disk and not of ec: a folder that was already there is fine, while a plain file
  // called zod fails.
  if (!std::filesystem::is_directory(path, ec)) {
    error = "cannot make the game directory '" + path.string() + "'";
    return false;
  }
  dir = path.string();
  return true;
}

// Builds the whole help text, which applyOption returns as the message of --help. Option names and
// ranges are written out by hand, so a change to kOptionNames or kNumbered needs one here too.
std::string usageText(const std::string& program) {
  // The table of battles and the record to fight are the battle program's alone: the others
  // refuse them, so their help leaves them out.
  const bool battleProgram = program == "velcora";
  const std::string operand = battleProgram ? " [RECORDFILE]" : "";
  const std::string recordFile =
      battleProgram ? "RECORDFILE is the battle to fight (default: battle.rec in the game\n"
                      "directory, the last battle set up).\n"
                      "\n"
                    : "";
  const std::string tableOptions =
      battleProgram
          ? "  --battles N        with --headless --autopilot: play N battles for every\n"
            "                     scenario and difficulty, print a table and exit\n"
            "  --scenario K       only scenario K (0-4) in that table\n"
            "  --difficulty D     only difficulty D (1-5) in that table\n"
            "  --jobs N           play N battles of that table at once (default: one for\n"
            "                     every core); the table is the same for any N\n"
          : "";
  return "Usage: " + program + " [OPTIONS]" + operand +
         "\n"
         "Z O D ! - galleys of Athens and Sparta. kelmir sets up a battle, velcora fights it,\n"
         "sundavor shows the results; each starts the next in the same window.\n"
         "\n"
         "Options:\n"
         "  --headless         run without window or sound, on a virtual clock\n"
         "  --keys \"TOKENS\"    press these keys when the program next waits\n"
         "  --keys-file FILE   the same, from a file ('#' starts a comment)\n"
         "                     a token is one character, F1..F10, Up, Down, Left, Right,\n"
         "                     Enter, Esc, Space, Backspace, Tab, Ins, Del, Home, End,\n"
         "                     PgUp, PgDn, code:N, scan:N, close, wait:N (N ticks of\n"
         "                     1/18.2 s before the next key) or at:T (not before tick T)\n"
         "  --record-keys FILE write every key taken, with the seed, as a keys file that\n"
         "                     --keys-file replays exactly (same battle, same results)\n"
         "  --dump DIR         before each scripted key and at exit write DIR/NNNN.png\n"
         "                     (the screen) and DIR/NNNN.txt (its text)\n"
         "  --sound-log FILE   write every tone: start tick, frequency, ticks\n"
         "  --seed N           fix the battle's random draws\n"
         "  --dir DIR          the game directory, where the game keeps its campaign,\n"
         "                     results and high scores (default: the current directory)\n"
         "  --user-dir         use $XDG_DATA_HOME/zod (~/.local/share/zod) as the game\n"
         "                     directory, made on first use\n"
         "  --fullscreen       start in full screen (Alt+Enter or F11 toggles it)\n"
         "  --integer-scaling  scale the picture by whole multiples only\n"
         "  --no-config        neither read nor write the settings file (below)\n"
         "  --resumable        keep the running battle in battle.keys even when headless\n"
         "                     or scripted (a window run always does)\n"
         "  --autopilot        the computer commands Athens too (a demonstration)\n" +
         tableOptions +
         "  --version          print the version and exit\n"
         "  --help             print this text and exit\n"
         "An option's value follows it as the next word or after '=' (--seed=7).\n"
         "\n" +
         recordFile +
         "When scripted keys run out and the program waits for a key, it writes its dumps\n"
         "and exits with status 3.\n"
         "\n"
         "The window's size, full screen, aspect correction, integer scaling and sound\n"
         "are kept in $XDG_CONFIG_HOME/zod/settings.conf (~/.config/zod/settings.conf),\n"
         "a file of \"key = value\" lines; the options above win for one run and are\n"
         "not written back. --headless never reads or writes it.\n"
         "\n"
         "Keys of the window (never taken for the game's):\n" +
         std::string(platform::comfortKeysHelp()) +
         "Ctrl+1 .. Ctrl+9 and Ctrl+0 stand in for F1 .. F9 and F10.\n";
}

namespace {

// What an option takes after it: nothing, a word, a file or folder name, or a table's number.
enum class Takes { Nothing, Text, Path, Number };

// Ties an option's name to the kind of value it takes, which optionValue needs before applyOption
// gives the option a meaning.
struct OptionName {
  const char* name;
  Takes takes;
};

// The names parseOptions accepts. An option needs a row here and a branch in applyOption, or a row
// in kNumbered: a name with neither would run through takeTableOption without a match and be
// accepted with no effect.
constexpr OptionName kOptionNames[] = {
    {"--help", Takes::Nothing},       {"-h", Takes::Nothing},
    {"--version", Takes::Nothing},    {"--headless", Takes::Nothing},
    {"--fullscreen", Takes::Nothing}, {"--integer-scaling", Takes::Nothing},
    {"--no-config", Takes::Nothing},  {"--resumable", Takes::Nothing},
    {"--user-dir", Takes::Nothing},   {"--autopilot", Takes::Nothing},
    {"--keys", Takes::Text},          {"--seed", Takes::Text},
    {"--keys-file", Takes::Path},     {"--dump", Takes::Path},
    {"--sound-log", Takes::Path},     {"--dir", Takes::Path},
    {"--record-keys", Takes::Path},   {"--battles", Takes::Number},
    {"--scenario", Takes::Number},    {"--difficulty", Takes::Number},
    {"--jobs", Takes::Number},
};

// Matches whole names only, so a shortened option is unknown. Null means no such option; otherwise
// the pointer is into the constant table and stays valid.
const OptionName* findOption(const std::string& name) {
  for (const OptionName& o : kOptionNames) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// The value of the option at args[i], from "--name=value" or from the next word (i moves past
// it). False with message when it is missing or cannot be a value.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, const OptionName& option,
                 const std::string& program, std::string& value, std::string& message) {
  // Still the option's own word after i has moved on to the value.
  const std::string& arg = args[i];
  // Only words that begin with two dashes are split, at the first equals sign: "--keys=a=b" has
  // the value "a=b".
  const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
  if (option.takes == Takes::Nothing) {
    if (equals == std::string::npos) return true;
    message = program + ": " + option.name + " takes no value, not '" + arg + "'";
    return false;
  }
  const bool inWord = equals != std::string::npos;
  if (inWord) {
    value = arg.substr(equals + 1);
  } else if (i + 1 < args.size()) {
    // Taken as it stands, even with dashes in front. "--seed --headless" makes "--headless" the
    // seed, which applyOption then refuses as no number; file and folder names are caught below.
    value = args[++i];
  } else if (option.takes != Takes::Number) {  // a table's number says its range instead
    message = program + ": " + option.name + " needs a value";
    return false;
  }
  // A file or folder name: an empty one would quietly turn the option off, and an option in
  // its place (a forgotten value) would be taken for a name; after '=' it was meant as one.
  if (option.takes == Takes::Path && (value.empty() || (!inWord && value.rfind("--", 0) == 0))) {
    // Reached by "--dir=" and by "--dir --headless", but not by "--dir=--headless", which names a
    // folder.
    message = program + ": " + option.name + " needs a value, not '" + value + "'";
    return false;
  }
  return true;
}

// Takes one option with its value; Done for --help and --version, UsageError with message.
ParseOutcome applyOption(const std::string& name, const std::string& v, const std::string& program,
                         Options& options, console::RecordingHeader& recorded,
                         std::string& message) {
  // message carries the text to print with Done and the complaint with UsageError, so the outcome
  // must be looked at first. parseOptions stops at either: a mistake before --help is reported,
  // one after it is not seen.
  if (name == "--help" || name == "-h") {
    message = usageText(program);
    return ParseOutcome::Done;
  } else if (name == "--version") {
    // ZOD_VERSION is joined to its neighbours by the compiler, so it has to be defined as a quoted
    // string.
    message = program + " (Z O D !) " ZOD_VERSION "\n";
    return ParseOutcome::Done;
  } else if (name == "--headless") {
    options.headless = true;
  } else if (name == "--fullscreen") {
    options.fullScreen = true;
  } else if (name == "--integer-scaling") {
    options.integerScaling = true;
  } else if (name == "--no-config") {
    options.noConfig = true;
  } else if (name == "--resumable") {
    options.resumable = true;
  } else if (name == "--autopilot") {
    options.autopilot = true;
  } else if (name == "--keys" || name == "--keys-file") {
    // For --keys the value is itself the tokens; for --keys-file it is a path, and the file's text
    // takes its place.
    std::string text = v;
    const bool fromFile = name == "--keys-file";
    if (fromFile && !readWholeFile(v, text)) {
      message = program + ": cannot read keys file '" + v + "'";
      return ParseOutcome::UsageError;
    }
    std::string error;
    if (!console::parseKeyTokens(text, fromFile, options.script, error)) {
      message = program + ": " + error;
      return ParseOutcome::UsageError;
    }
    options.scripted = true;
    // Held apart from options until all words are read, so that --seed wins whether it stands
    // before or after the keys file.
    if (fromFile) recorded = console::readRecordingHeader(text);
  } else if (name == "--dump") {
    options.dumpDir = v;
  } else if (name == "--sound-log") {
    options.soundLogPath = v;
  } else if (name == "--record-keys") {
    options.recordKeysPath = v;
  } else if (name == "--dir") {
    options.gameDir = v;
    std::error_code ec;
    // A missing folder is refused and not made, unlike those of --user-dir and --dump. --dir and
    // --user-dir set the same field, so the later one counts.
    if (!std::filesystem::is_directory(options.gameDir, ec)) {
      const bool exists = std::filesystem::exists(options.gameDir, ec);
      message = program + ": the game directory '" + options.gameDir + "' " +
                (exists ? "is not a directory" : "does not exist");
      return ParseOutcome::UsageError;
    }
  } else if (name == "--user-dir") {
    if (!userGameDir(options.gameDir, message)) {
      message = program + ": " + message;
      return ParseOutcome::UsageError;
    }
  } else if (name == "--seed") {
    std::uint32_t seed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    // 4294967296 fails as out of range, "-1" because an unsigned number takes no sign, and "12x"
    // because the end is not reached.
    if (ec != std::errc() || end != v.data() + v.size()) {
      message = program + ": --seed takes a whole number from 0 to 4294967295, not '" + v + "'";
      return ParseOutcome::UsageError;
    }
    options.seed = seed;
  } else if (!takeTableOption(name, v, program, options, message)) {
    return ParseOutcome::UsageError;
  }
  return ParseOutcome::Run;
}

}  // namespace

// Fills options word by word, then applies the rules that need the whole line. On Done and
// UsageError options may be half filled and message is set; on Run the options agree with each
// other and can be used.
ParseOutcome parseOptions(const std::vector<std::string>& args, const std::string& program,
                          Options& options, std::string& message) {
  console::RecordingHeader recorded;  // a replayed recording's seed and date
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word or a single dash counts as an operand. Operands are only collected here and
    // counted at the end.
    if (arg.size() < 2 || arg[0] != '-') {
      options.arguments.push_back(arg);
      continue;
    }
    // The name ends at the equals sign, where optionValue begins the value. A word with one dash
    // is kept whole, so "-h=1" is unknown.
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, arg.find('=')) : arg;
    const OptionName* option = findOption(name);
    if (option == nullptr) {
      message = program + ": unknown option '" + arg + "'";
      return ParseOutcome::UsageError;
    }
    std::string value;
    if (!optionValue(args, i, *option, program, value, message)) return ParseOutcome::UsageError;
    const ParseOutcome outcome = applyOption(name, value, program, options, recorded, message);
    if (outcome != ParseOutcome::Run) return outcome;
  }
  // A recording replays its own battle unless --seed says otherwise.
  if (!options.seed) options.seed = recorded.seed;
  // The recording's date is taken over even when --seed has replaced its seed.
  options.fixedDate = recorded.date;
  if (!autopilotOptionsAgree(program, options, message)) return ParseOutcome::UsageError;
  // Has to follow the recording's seed above: seed 1 fills in only where neither --seed nor a
  // recording gave one.
  defaultTableSeed(options);
  // Only the battle program takes an operand (the record to fight); anything else is a mistake,
  // such as a value given to an option that takes none.
  const std::size_t operands = program == "velcora" ? 1 : 0;
  if (options.arguments.size() > operands) {
    // The index is that of the first operand too many: for velcora given "a.rec b.rec" it is 1,
    // and b.rec is named.
    message = program + ": unexpected argument '" + options.arguments[operands] + "'";
    return ParseOutcome::UsageError;
  }
  return ParseOutcome::Run;
}

// Tries the dump folder and the sound log before the run needs them; an empty path means the
// option was not given. It leaves traces: a missing folder is made, and a missing log is created
// empty.
bool outputsWritable(const Options& options, std::string& error) {
  if (!options.dumpDir.empty()) {
    std::string reason;
    if (!folderWritable(options.dumpDir, reason)) {
      error = "cannot write the dumps into '" + options.dumpDir + "': " + reason;
      return false;
    }
  }
  if (!options.soundLogPath.empty()) {
    // Opened as the console will open it, but without emptying it yet.
    const int fd = ::open(options.soundLogPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    // Without O_TRUNC an existing log keeps its content through this test.
    if (fd < 0) {
      error = "cannot write the sound log '" + options.soundLogPath + "': " + std::strerror(errno);
      return false;
    }
    ::close(fd);
  }
  return true;
}

}  // namespace zod::app
