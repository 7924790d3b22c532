#pragma once
// The set-up program on the headless console in a game directory of its own, and scenario files
// written from a few numbers.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/app/options.h"
#include "common/app/session.h"
#include "setup/setup_state.h"
#include "tests/support/game_dir.h"
#include "tests/support/headless_console.h"

namespace zod::setup::testing {

using Points = std::vector<std::pair<int, int>>;

// The parts of a scenario file; text() writes it in the shipped files' layout.
struct ScenarioFields {
  std::string title = "\"Off Sybota, at dawn\"";  // as written, quotes and all
  std::string sideNames = "Athens\nCorinth";
  int athensCount = 3, spartaCount = 3;
  int width = 640, height = 400, viewX = 0, viewY = 0;
  int headingA = 1, headingS = 4;
  std::vector<int> attributes = {0, 40, 150, 400, 13, 100, 0, 40, 150, 400, 13, 100};
  Points coast = {{0, 0}, {1, 1}, {40, 30}};
  Points land = {{1, 1}};
  std::vector<int> marker = {0, 0};  // the flag and its further number, then any pairs
  Points athens = {{100, 50}, {100, 100}, {100, 150}};
  Points sparta = {{500, 50}, {500, 100}, {500, 150}, {500, 200}, {500, 250}};
  // Athens and Sparta positions for a campaign: six Athens ships.
  static ScenarioFields campaign();
  std::string text() const;
};

// The set-up program's state in a game directory of its own, on the headless console.
struct SetupSession : fixtures::GameFolder, fixtures::HeadlessConsole {
  explicit SetupSession(const std::string& tokens);
  // Ready for fleet building in stage 10 of a campaign on "scen1.dat", written with these twelve
  // side attributes, at speed of play 3 on background 16: the points to spend and the ships
  // carried over.
  void atFleetBuilding(const std::vector<int>& attributes, int points, int ships,
                       int difficulty = 3);

  SetupState state;  // fixed tables loaded, game directory set
  app::Options options;
  app::Session session;
};

using fixtures::ranOutOfKeys;

}  // namespace zod::setup::testing
