#pragma once
// Running the soak: whole game sessions (set-up, battle, results on one headless console) from
// generated key scripts, each in a fresh game directory, with the figures gathered on the way.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/soak/soak_keys.h"
#include "tests/soak/soak_watch.h"

namespace zod::soak {

// From the environment: ZOD_SOAK_BATTLES, ZOD_SOAK_CAMPAIGNS, ZOD_SOAK_SEED, ZOD_SOAK_TURNS,
// ZOD_SOAK_OUT.
struct SoakConfig {
  int battles = 240;
  int campaigns = 10;
  std::uint32_t seed = 1;
  int turnBound = 400;
  std::filesystem::path outDir;  // failing scripts and the script of the session now running
  // outDir is ZOD_SOAK_OUT (or the temporary directory's zod-soak) / <run>-<process id>, so that
  // soaks running side by side keep apart.
  static SoakConfig fromEnvironment(const std::string& run);
};

// One session to run: its seed, its keys, and a scenario file to put into its game directory
// under another name (so that the menu can reach a scenario it has no key for).
struct SessionPlan {
  std::string label;  // names the files of a failure: "battle-17", "campaign-3.2"
  std::uint32_t seed = 0;
  Tokens keys;
  std::string scenarioFile;  // in the build's data directory, e.g. "scen5.dat"
  std::string scenarioAs;    // its name in the game directory, e.g. "scen1.dat"
  std::vector<std::string> comments;
};

struct Figures {
  int sessions = 0;
  int battles = 0;
  std::array<int, kEndings> endings{};
  long long turns = 0;  // over battles that reached the turn loop
  int mostTurns = 0;
  int errorReports = 0;
  std::vector<std::string> firstErrorReports;  // a few, with their replay
  int playedAgain = 0;
  std::vector<std::string> firstTurnBounds;  // a few, with the ships afloat
  int campaigns = 0;
  int campaignsCompleted = 0;
  int campaignsOutOfResources = 0;
  int campaignsStalled = 0;  // still going after eight sessions
  std::vector<std::string> firstStalls;
  int campaignBattles = 0;
  std::vector<std::string> failures;  // each with its replay
  std::string summary() const;
};

// Runs one session in gameDir (made when missing) and adds what it saw to figures. A failure is
// written to outDir as <label>.keys (and the game directory as it was before, as <label>.dir)
// with the command that replays it.
void runSession(const SoakConfig& config, const SessionPlan& plan,
                const std::filesystem::path& gameDir, Figures& figures);

// The planned single battles: scenarios 0 to 5 and difficulties 1 to 5 in turn, each with its
// own seed and random keys.
void runBattles(const SoakConfig& config, Figures& figures);
// Campaigns from a new campaign through all four battles (or until they run out of resources),
// fleet building included.
void runCampaigns(const SoakConfig& config, Figures& figures);

// Replays a keys file as the soak would (seed and scenario from its "# seed N" and
// "# scenario F as G" comment lines) and returns what it saw.
Figures replayKeysFile(const SoakConfig& config, const std::filesystem::path& keysFile);

}  // namespace zod::soak
