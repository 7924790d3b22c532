// The help screen empties the keyboard before it waits: keys typed before it opened do not close
// it.
#include <gtest/gtest.h>

#include "battle/core/key_groups.h"
#include "battle/display/help_screen.h"
#include "tests/battle/display/display_support.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

TEST(HelpKeyboard, KeysTypedBeforeTheHelpScreenDoNotCloseIt) {
  // "a" and "b" reach the keyboard buffer at the first step; "z" comes only when the program
  // waits for a key.
  testing::BlockSpriteBattle rig("step:0 a b idle:999999999 z", fixtures::oneShipEach());
  enableKeyEvents(rig.con);
  showHelp(rig.battle);
  // The help screen waited for "z": nothing is left over, and the keys before it were dropped.
  EXPECT_EQ(rig.con.pollKey(), "");
}

}  // namespace
}  // namespace zod::battle
