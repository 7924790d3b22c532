#pragma once
// A set-up program on the headless console with scripted keys and a fresh game directory of its
// own, and scenario files written from a few numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/app/options.h"
#include "common/app/session.h"
#include "common/console/console.h"
#include "common/platform/headless_platform.h"
#include "setup/setup_state.h"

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

struct SetupRig {
  explicit SetupRig(const std::string& tokens);

  void put(const std::string& name, const std::string& contents) const;
  std::string get(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Row r (1..25) of the text screen, as characters.
  std::string row(int r) const;
  // Runs f until it returns or the scripted keys run out at a key wait; true when they ran out.
  template <class F>
  bool runUntilKeysRunOut(F&& f) {
    try {
      std::forward<F>(f)();
    } catch (const console::ProgramExit& exit) {
      EXPECT_EQ(exit.status, 3) << exit.message;
      return true;
    }
    return false;
  }

  std::filesystem::path dir;
  platform::HeadlessPlatform platform;
  console::Console con;
  SetupState state;  // fixed tables loaded, game directory set
  app::Options options;
  app::Session session;
};

}  // namespace zod::setup::testing
