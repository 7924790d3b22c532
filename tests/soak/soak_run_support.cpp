/*
 * Turns session plans into runs of the whole game and adds up what they show. Battles and
 * campaigns draw their plans from seeded generators, a replay reads its plan back from a keys
 * file, and all of them go through runSession. That writes the keys, runs the programs in this
 * process with stderr diverted, and folds the SessionLog into Figures. The output directory holds
 * the running session's input as current.keys and current.dir until a finding copies it under the
 * plan's label. A campaign's sessions share one game directory, so they must run in order.
 */
#include "tests/soak/soak_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/programs.h"
#include "tests/soak/soak_crash_note.h"
#include "tests/support/test_support.h"

namespace zod::soak {
namespace {

namespace fs = std::filesystem;

constexpr int kCampaignCompleted = 14;
constexpr int kCampaignSessions = 8;  // more than four battles' worth: a stalled campaign ends
// Caps each list of examples, while the counts beside them go on rising.
constexpr std::size_t kErrorReportsShown = 5;

// An unset and an empty variable both give the fallback; text that does not begin with a number
// reads as 0.
int envInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::atoi(value);
}

fs::path dataDir() {
  return fs::path(ZOD_BUILD_DATA_DIR);
}
// The program is looked for beside the data directory: build/data gives build/kelmir.
fs::path kelmirProgram() {
  return dataDir().parent_path() / "kelmir";
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that cannot be opened gives an empty string, so runCampaigns treats a missing campaign
// file like an empty one.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a shell line that replays on a copy, so the kept directory stays as it was. An empty
// snapshot path means the session began in an empty directory.
std::string replayCommand(const fs::path& keys, const fs::path& snapshot, std::uint32_t seed) {
  // A folder of its own for each replay, so that two replays side by side never meet.
  std::string command = "dir=$(mktemp -d) && ";
  // The trailing "/." copies what the snapshot holds and not the folder itself, so the files land
  // directly in the replay's directory.
  if (!snapshot.empty()) command += "cp -r '" + snapshot.string() + "'/. \"$dir\"/ && ";
  return command + "'" + kelmirProgram().string() + "' --headless --dir \"$dir\" --seed " +
         std::to_string(seed) + " --keys-file '" + keys.string() + "'";
}

// Sends stderr to a file while a session runs: the programs' "keys ran out" notes would drown the
// figures, and a sanitizer's report lands there (the crash note shows it).
class StderrToFile {
 public:
  // Text still buffered is flushed to the old stderr before descriptor 2 changes. When the file
  // cannot be opened, stderr stays where it was and the session runs all the same.
  explicit StderrToFile(const fs::path& path) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 2);
      ::close(fd);
    }
    // Descriptor 2 now leads to the file, so the crash note gets the saved descriptor, which still
    // leads to the original stderr.
    armCrashNote(saved_, path.string());
  }
  // The flush comes first, so that the session's last text goes to the file and not to the
  // restored stderr. The crash note then gets -1 in place of the descriptor just closed.
  ~StderrToFile() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    armCrashNote(-1, "");
  }
  // A copy would restore and close the same saved descriptor a second time.
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_ = -1;
};

// Runs for each battle, failed ones too. The ending is used as an index, so the order of Ending
// and kEndings must stay in step.
void addOutcome(const BattleOutcome& b, Figures& figures) {
  ++figures.battles;
  ++figures.endings[static_cast<std::size_t>(b.ending)];
  figures.turns += b.turns;
  if (b.turns > figures.mostTurns) figures.mostTurns = b.turns;
  if (b.campaignStage >= record::kFirstCampaignStage) ++figures.campaignBattles;
}

// Reads back what keysFileText writes. A line is cut at its first '#', so "Up 3 # note" gives "Up"
// and "3"; without a '#', find returns npos and the whole line is kept.
Tokens tokensOfKeysFile(const std::string& text) {
  Tokens tokens;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string w; words >> w;) tokens.push_back(w);
  }
  return tokens;
}

}  // namespace

SoakConfig SoakConfig::fromEnvironment(const std::string& run) {
  SoakConfig c;
  c.battles = envInt("ZOD_SOAK_BATTLES", c.battles);
  // Needs battles to be read first. The default grows with it but never falls below 10: 240
  // battles give 10 campaigns, 20000 give 666.
  c.campaigns = envInt("ZOD_SOAK_CAMPAIGNS", std::max(c.campaigns, c.battles / 30));
  c.seed = static_cast<std::uint32_t>(envInt("ZOD_SOAK_SEED", static_cast<int>(c.seed)));
  c.turnBound = envInt("ZOD_SOAK_TURNS", c.turnBound);
  // A folder of the run's own: under ZOD_SOAK_OUT when set (kept), else the test's (kept only
  // when the test fails).
  const char* out = std::getenv("ZOD_SOAK_OUT");
  if (out == nullptr || *out == '\0') {
    c.outDir = fixtures::freshTestDir("zod_soak_" + run);
    return c;
  }
  // mkdtemp makes only the last folder of its path, so the ones above it must exist first.
  fs::create_directories(out);
  std::string pattern = (fs::path(out) / (run + ".XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so afterwards pattern is the name of the folder it
  // made.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  c.outDir = pattern;
  return c;
}

std::string Figures::summary() const {
  std::ostringstream s;
  s << "soak: " << battles << " battles in " << sessions << " sessions\n";
  s << "  ended by:\n";
  for (std::size_t e = 0; e < kEndings; ++e) {
    s << "    " << endingName(static_cast<Ending>(e)) << ": " << endings[e] << "\n";
  }
  const int turnBound = endings[static_cast<std::size_t>(Ending::TurnBound)];
  s << "  hit the turn bound: " << turnBound << "\n";
  for (const std::string& e : firstTurnBounds) s << "    " << e << "\n";
  // With no battle run the mean prints as 0, which avoids a division by zero.
  s << "  mean turns: " << (battles > 0 ? static_cast<double>(turns) / battles : 0.0) << " (most "
    << mostTurns << ")\n";
  s << "  error handler reports: " << errorReports << "\n";
  for (const std::string& e : firstErrorReports) s << "    " << e << "\n";
  if (campaigns > 0) {
    s << "  campaigns: " << campaigns << " with " << campaignBattles << " battles; completed "
      << campaignsCompleted << ", out of resources " << campaignsOutOfResources << ", stalled "
      << campaignsStalled << "\n";
    for (const std::string& e : firstStalls) s << "    " << e << "\n";
  }
  s << "  sessions stopped at \"Play again?\" answered yes: " << playedAgain << "\n";
  s << "  failures: " << failures.size() << "\n";
  return s.str();
}

// Leaves gameDir as the session left it: runCampaigns reads the campaign file there and plays the
// next session in it. Clearing it is the caller's task.
void runSession(const SoakConfig& config, const SessionPlan& plan, const fs::path& gameDir,
                Figures& figures) {
  fs::create_directories(gameDir);
  // Copied before the snapshot is taken, so the replay command finds the scenario in the kept
  // directory.
  if (!plan.scenarioFile.empty()) {
    fs::copy_file(dataDir() / plan.scenarioFile, gameDir / plan.scenarioAs,
                  fs::copy_options::overwrite_existing);
  }
  // The game directory as the session finds it, for a replay.
  const fs::path snapshot = config.outDir / "current.dir";
  // The last session's snapshot must go first: its files would mix with the new ones, and copying
  // over one of the same name throws.
  fs::remove_all(snapshot);
  const bool hasFiles = fs::directory_iterator(gameDir) != fs::directory_iterator();
  if (hasFiles) fs::copy(gameDir, snapshot, fs::copy_options::recursive);
  const fs::path keys = config.outDir / "current.keys";
  std::vector<std::string> comments = plan.comments;
  // replayKeysFile takes the seed from this line.
  comments.insert(comments.begin(), "seed " + std::to_string(plan.seed));
  writeText(keys, keysFileText(plan.keys, comments));
  const std::string replay = replayCommand(keys, hasFiles ? snapshot : fs::path(), plan.seed);
  // Set before the session starts, since a crash would end the process before anything could be
  // reported.
  setCrashReplay(plan.label, replay);
  writeText(config.outDir / "current.txt", plan.label + "\n" + replay + "\n");

  SessionLog log;
  log.turnBound = config.turnBound;
  // A session ends when set-up would run a second time ("Play again?" answered yes): keys left
  // over from a battle could hold the title screen for ever (a cursor or function key is never
  // pressed while the title only polls the keyboard).
  bool setUpRan = false;
  // The first call runs set-up; a second one counts the session as played again and ends it.
  const app::ProgramTable programs{[&setUpRan, &figures](app::Session& s) {
                                     if (setUpRan) {
                                       ++figures.playedAgain;
                                       return app::ProgramId::End;
                                     }
                                     setUpRan = true;
                                     return setup::runKelmir(s);
                                   },
                                   [&log](app::Session& s) { return runWatchedBattle(s, log); },
                                   [&log](app::Session& s) { return runCheckedResults(s, log); }};
  std::vector<std::string> args = {"kelmir",         "--headless", "--dir",
                                   gameDir.string(), "--seed",     std::to_string(plan.seed),
                                   "--keys-file",    keys.string()};
  // The pointers lead into the strings of args, which must stay unchanged until the session
  // returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  {
    // The braces restore stderr before the figures are filled in. Exceptions caught here become
    // faults in the log, so the soak goes on to its next session.
    StderrToFile quiet(config.outDir / "session.stderr");
    try {
      app::runSession(static_cast<int>(argv.size()), argv.data(), app::ProgramId::Setup, programs);
    } catch (const std::exception& e) {
      log.faults.push_back(std::string("exception out of the session: ") + e.what());
    } catch (const battle::BattleEnded&) {
      log.faults.push_back("BattleEnded escaped the battle program");
    }
  }
  ++figures.sessions;

  // A failure keeps its keys and directory under its own name.
  bool kept = false;
  // Copies at most once per session, however many findings it has, and runs before replayText is
  // used, so the paths in the message exist.
  auto keep = [&]() {
    if (kept) return;
    kept = true;
    fs::copy_file(keys, config.outDir / (plan.label + ".keys"),
                  fs::copy_options::overwrite_existing);
    fs::remove_all(config.outDir / (plan.label + ".dir"));
    if (hasFiles)
      fs::copy(snapshot, config.outDir / (plan.label + ".dir"), fs::copy_options::recursive);
  };
  // Names the kept copies, because current.keys and current.dir are overwritten by the next
  // session.
  auto replayText = [&]() {
    return replayCommand(config.outDir / (plan.label + ".keys"),
                         hasFiles ? config.outDir / (plan.label + ".dir") : fs::path(), plan.seed);
  };
  for (std::size_t i = 0; i < log.battles.size(); ++i) {
    const BattleOutcome& b = log.battles[i];
    addOutcome(b, figures);
    if (b.ending == Ending::TurnBound && figures.firstTurnBounds.size() < kErrorReportsShown) {
      keep();
      figures.firstTurnBounds.push_back(plan.label + ": ship:strength/speed/heading/endurance@x,y" +
                                        b.shipsAtBound + "\n      replay: " + replayText());
    }
    // Reaching the turn bound is reported above but is no failure; only Failed goes on from here.
    if (b.ending != Ending::Failed) continue;
    keep();
    figures.failures.push_back(plan.label + ", battle " + std::to_string(i + 1) +
                               " of the session (scenario " + std::to_string(b.scenarioNumber) +
                               ", stage " + std::to_string(b.campaignStage) + "): " + b.fault +
                               "\n    replay: " + replayText());
  }
  for (const std::string& f : log.faults) {
    keep();
    figures.failures.push_back(plan.label + ": " + f + "\n    replay: " + replayText());
  }
  figures.errorReports += static_cast<int>(log.errorReports.size());
  // Only the session's first report is quoted, while the total above counts them all.
  if (!log.errorReports.empty() && figures.firstErrorReports.size() < kErrorReportsShown) {
    keep();
    figures.firstErrorReports.push_back(plan.label + ": " + log.errorReports.front() +
                                        "\n      replay: " + replayText());
  }
  setCrashReplay("", "");
}

void runBattles(const SoakConfig& config, Figures& figures) {
  const fs::path gameDir = config.outDir / "games" / "battle";
  for (int i = 0; i < config.battles; ++i) {
    // Each battle has a generator of its own, so its script does not depend on the battles before
    // it. The last number, 1 here and 2 for campaigns, keeps battle i and campaign i apart.
    std::seed_seq seeds{config.seed, static_cast<std::uint32_t>(i), 1u};
    Rng rng(seeds);
    // Thirty battles cover every pair of scenario and difficulty. Battle 17 gets scenario 17 % 6 =
    // 5 and difficulty 17 / 6 % 5 + 1 = 3.
    const int scenario = i % 6;
    const int difficulty = i / 6 % 5 + 1;
    SessionPlan plan;
    plan.label = "battle-" + std::to_string(config.seed) + "-" + std::to_string(i);
    // The order of draws from rng is part of the script: moving this one changes the keys of every
    // battle for a given seed.
    plan.seed = static_cast<std::uint32_t>(rng());
    // The menu has no key for scenario 5: it is put into the game directory as scenario 1.
    if (scenario == 5) {
      plan.scenarioFile = "scen5.dat";
      plan.scenarioAs = "scen1.dat";
    }
    singleBattleSetUp(rng, scenario == 5 ? 1 : scenario, difficulty, plan.keys);
    battleKeys(rng, randomTemper(rng, true), plan.keys);
    resultsKeys(plan.keys);
    plan.comments = {"soak battle on scenario " + std::to_string(scenario) + ", difficulty " +
                     std::to_string(difficulty)};
    if (scenario == 5) plan.comments.push_back("scenario scen5.dat as scen1.dat");
    // Without this, the scen1.dat put there for battle 5 would still be in place when battle 7
    // plays scenario 1.
    fs::remove_all(gameDir);
    runSession(config, plan, gameDir, figures);
  }
  fs::remove_all(gameDir);
}

void runCampaigns(const SoakConfig& config, Figures& figures) {
  const fs::path gameDir = config.outDir / "games" / "campaign";
  for (int c = 0; c < config.campaigns; ++c) {
    std::seed_seq seeds{config.seed, static_cast<std::uint32_t>(c), 2u};
    Rng rng(seeds);
    const int difficulty = c % 5 + 1;
    // Cleared once per campaign and not per session, because later sessions continue from the
    // campaign file.
    fs::remove_all(gameDir);
    ++figures.campaigns;
    bool over = false;
    std::string stages;  // the campaign file's stage after each session
    for (int session = 0; session < kCampaignSessions && !over; ++session) {
      SessionPlan plan;
      plan.label = "campaign-" + std::to_string(config.seed) + "-" + std::to_string(c) + "." +
                   std::to_string(session);
      plan.seed = static_cast<std::uint32_t>(rng());
      if (session == 0) {
        newCampaignSetUp(rng, difficulty, plan.keys);
      } else {
        continueCampaignSetUp(rng, plan.keys);
      }
      fleetBuildingKeys(rng, plan.keys);
      battleKeys(rng, randomTemper(rng, false), plan.keys);
      resultsKeys(plan.keys);
      plan.comments = {"campaign, difficulty " + std::to_string(difficulty)};
      runSession(config, plan, gameDir, figures);

      // The campaign file says how the campaign stands: empty once it ran out of resources.
      std::istringstream file(readText(gameDir / "campaign.dat"));
      int points = 0, stage = 0;
      // Both numbers must be readable: "120 11" gives 120 points and stage 11, an empty file gives
      // false.
      const bool read = static_cast<bool>(file >> points >> stage);
      stages += " " + (read ? std::to_string(stage) : std::string("-"));
      if (!read) {
        ++figures.campaignsOutOfResources;
        over = true;
      } else if (stage >= kCampaignCompleted) {
        ++figures.campaignsCompleted;
        over = true;
      }
    }
    if (!over) {
      ++figures.campaignsStalled;
      if (figures.firstStalls.size() < kErrorReportsShown) {
        figures.firstStalls.push_back("campaign-" + std::to_string(config.seed) + "-" +
                                      std::to_string(c) + ": stages" + stages);
      }
    }
  }
  fs::remove_all(gameDir);
}

Figures replayKeysFile(const SoakConfig& config, const fs::path& keysFile) {
  const std::string text = readText(keysFile);
  SessionPlan plan;
  plan.label = "replay-" + keysFile.stem().string();
  plan.keys = tokensOfKeysFile(text);
  // A second pass, for the comment lines that tokensOfKeysFile dropped. The first word after "# "
  // decides, so "# soak battle on scenario 5" is not taken for a scenario line.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string hash, word;
    words >> hash >> word;
    if (hash != "#") continue;
    if (word == "seed") words >> plan.seed;
    if (word == "scenario") {
      std::string as;
      words >> plan.scenarioFile >> as >> plan.scenarioAs;
      // A line without "as" in its place names no file to copy, so the replay runs without one.
      if (as != "as") plan.scenarioFile.clear();
    }
  }
  // Written back so that the keys file of this replay can itself be replayed; runSession adds the
  // seed line.
  if (!plan.scenarioFile.empty()) {
    plan.comments.push_back("scenario " + plan.scenarioFile + " as " + plan.scenarioAs);
  }
  const fs::path gameDir = config.outDir / "games" / "replay";
  fs::remove_all(gameDir);
  Figures figures;
  runSession(config, plan, gameDir, figures);
  fs::remove_all(gameDir);
  return figures;
}

}  // namespace zod::soak
