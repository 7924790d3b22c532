// The option prompts: one key each, never refused, numbers clamped and echoed.
#include <gtest/gtest.h>

#include "common/numeric/rounding.h"
#include "setup/option_prompts.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

struct OptionCase {
  const char* keys;  // speed, sound, difficulty
  int speed, sound, difficulty;
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AreClampedStoredAndTheClampedNumberPrinted) {
  const OptionCase c = GetParam();
  testing::SetupSession rig(c.keys);
  askOptions(rig.con, rig.state.rec);
  EXPECT_EQ(rig.state.rec.speedOfPlay, c.speed);
  EXPECT_EQ(rig.state.rec.soundLevel, c.sound);
  EXPECT_EQ(rig.state.rec.difficulty, c.difficulty);
  EXPECT_EQ(rig.cells(15).substr(1, 25), " Speed of play (1-5)? " + std::to_string(c.speed) + "  ");
  EXPECT_EQ(rig.cells(17).substr(1, 15), " Sound? (y/n)  ");  // the answer is not echoed
  EXPECT_EQ(rig.cells(19).substr(1, 21),
            " Difficulty (1-5)? " + std::to_string(c.difficulty) + " ");
  // The fatigue rates follow the new speed.
  EXPECT_EQ(rig.state.rec.fatigueRate[1], numeric::roundTo16(20.0 / c.speed));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Options,
    ::testing::Values(OptionCase{"3 y 2", 3, 10, 2}, OptionCase{"7 Y 7", 5, 10, 5},
                      OptionCase{"0 n 0", 1, 0, 1}, OptionCase{"x N q", 1, 0, 1},
                      OptionCase{"5 Enter 1", 5, 0, 1}, OptionCase{"1 Space 9", 1, 0, 5}));

}  // namespace
}  // namespace zod::setup
