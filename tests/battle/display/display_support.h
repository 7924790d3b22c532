#pragma once
// A battle on the headless console for the display tests: scripted keys, a record, and ship
// sprites that are plain blocks, so that a pixel tells which fleet's sprite covers it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/core/battle.h"
#include "common/platform/headless_platform.h"
#include "tests/support/screen_rows.h"

namespace zod::battle::testing {

struct Rig {
  platform::HeadlessPlatform platform;
  console::Console con;
  record::BattleRecord rec;
  std::filesystem::path dir;  // the game directory, a fresh folder of the test's own
  Battle battle;

  // The sprites are solid blocks of the size table in their fleet's colour; row 25 is free.
  Rig(const char* tokens, record::BattleRecord record);
};

// Runs the action until it waits for a key the script does not hold; fails the test when it
// returns or stops in another way.
void runToKeyWait(const std::function<void()>& action);

using fixtures::screenRow;
// The attribute byte of a text cell (row, column from 1).
int attributeAt(const console::ScreenState& screen, int row, int column);
// The character byte of a text cell (row, column from 1).
int charAt(const console::ScreenState& screen, int row, int column);

// The count of pixels of that value on the graphics screen.
// Every pixel's value 0..3, row by row.
std::vector<std::uint8_t> pixelValues(const console::ScreenState& screen);
int countPixels(const console::ScreenState& screen, int value);

// Every key event 1..14 enabled, as after any display returns to the battle.
void expectAllEventsEnabled(const console::Console& con);

// The test name of a table case: its name field.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Fails with the actual dump shown when the screen's text dump differs from the golden file
// tests/battle/display/golden/<name>.txt (ZOD_UPDATE_GOLDEN set in the environment rewrites it).
void expectGoldenDump(const console::ScreenState& screen, const std::string& name);

}  // namespace zod::battle::testing
