#pragma once
// A battle on the headless console for the display tests: scripted keys, a record, and ship
// sprites that are plain blocks, so that a pixel tells which fleet's sprite covers it.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/game_dir.h"
#include "tests/support/headless_battle.h"
#include "tests/support/screen_rows.h"

namespace zod::battle::testing {

// The battle on the graphics screen in a game directory of its own, its sprites solid blocks of
// the size table in their fleet's colour; row 25 is free.
struct BlockSpriteBattle : fixtures::GameFolder, fixtures::HeadlessBattle {
  BlockSpriteBattle(const char* tokens, record::BattleRecord record);
};

// Runs the action until it waits for a key the script does not hold; fails the test when it
// returns or stops in another way.
void runToKeyWait(const std::function<void()>& action);

using fixtures::attributeAt;
using fixtures::charAt;
using fixtures::screenRow;

// The count of pixels of that value on the graphics screen.
// Every pixel's value 0..3, row by row.
std::vector<std::uint8_t> pixelValues(const console::ScreenState& screen);
int countPixels(const console::ScreenState& screen, int value);

// Every key event 1..14 enabled, as after any display returns to the battle.
void expectAllEventsEnabled(const console::Console& con);

using fixtures::CaseName;

// Fails with the actual dump shown when the screen's text dump differs from the golden file
// tests/battle/display/golden/<name>.txt (ZOD_UPDATE_GOLDEN set in the environment rewrites it).
void expectGoldenDump(const console::ScreenState& screen, const std::string& name);

}  // namespace zod::battle::testing
