// Fleet building against a Sparta fleet of very small attributes (a player's own scenario file):
// a step of a fifth or three twentieths of such a value rounds to nothing, and a change that
// does not move the value must not move the points either.
#include <gtest/gtest.h>

#include "setup/fleet_building.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;

struct SmallValueCase {
  const char* name;
  int marines, rowers, strength;  // Sparta's (difficulty 3 leaves them as they are)
  const char* keys;
  char attribute;  // the attribute the keys change
  int valueAfter;
  int pointsAfter;      // from 1000, one ship: a step costs 140
  const char* message;  // row 25 at the end
};

class SmallSpartaValues : public ::testing::TestWithParam<SmallValueCase> {};

TEST_P(SmallSpartaValues, ChangeNothingForNothing) {
  const SmallValueCase& c = GetParam();
  testing::SetupSession rig(c.keys);
  rig.atFleetBuilding({0, 30, 120, 300, 13, 50, 0, c.marines, c.rowers, 400, 13, c.strength}, 1000,
                      1);
  EXPECT_TRUE(testing::ranOutOfKeys([&] { runFleetBuilding(rig.con, rig.state); }));

  const std::size_t a = c.attribute == 'M'   ? Attribute::Marines
                        : c.attribute == 'R' ? Attribute::Rowers
                                             : Attribute::Strength;
  EXPECT_EQ(rig.state.rec.sideAttribute[1][a], c.valueAfter);
  EXPECT_EQ(rig.state.campaign.points, c.pointsAfter);
  const std::string message = c.message;
  EXPECT_EQ(rig.cells(25).substr(0, 38), message + std::string(38 - message.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallSpartaValues,
                         ::testing::Values(
                             // Sparta's 0: the limit is 0, and a lowering would take away 0.
                             SmallValueCase{"lower_from_zero", 0, 8, 8, ". M . M . M", 'M', 0, 1000,
                                            "Attribute M at minimum..."},
                             SmallValueCase{"raise_from_zero", 0, 8, 8, "0 M", 'M', 0, 1000,
                                            "Attribute M at maximum..."},
                             // Sparta's 1: 1 - 0.15 rounds back to 1; the limit is 1.
                             SmallValueCase{"lower_from_one", 1, 8, 8, ". M . M", 'M', 1, 1000,
                                            "Attribute M at minimum..."},
                             SmallValueCase{"lower_strength_from_one", 8, 8, 1, ". S", 'S', 1, 1000,
                                            "Attribute S at minimum..."},
                             SmallValueCase{"raise_from_one", 1, 8, 8, "0 M", 'M', 1, 1000,
                                            "Attribute M at maximum..."},
                             // Sparta's 2: below the limit of 3, but 2 + 0.4 rounds back to 2.
                             SmallValueCase{"raise_that_rounds_away", 2, 8, 8, "0 M", 'M', 2, 1000,
                                            "Attribute M at maximum..."},
                             // Sparta's 3: a raise adds 0.6 and is charged; a lowering takes 0.45,
                             // which rounds away, from 3 and from 4 alike.
                             SmallValueCase{"lower_from_three", 8, 3, 8, ". R", 'R', 3, 1000,
                                            "Attribute R at minimum..."},
                             SmallValueCase{"lower_strength_from_three", 8, 8, 3, ". S . S", 'S', 3,
                                            1000, "Attribute S at minimum..."},
                             SmallValueCase{"raise_from_three", 3, 8, 8, "0 M", 'M', 4, 860, ""},
                             SmallValueCase{"raise_then_lower_from_three", 3, 8, 8, "0 M . M", 'M',
                                            4, 860, "Attribute M at minimum..."},
                             SmallValueCase{"raise_to_the_limit_then_again", 3, 8, 8, "0 M 0 M",
                                            'M', 4, 860, "Attribute M at maximum..."},
                             // Sparta's 4: three twentieths are 0.6, a real step, refunded.
                             SmallValueCase{"lower_from_four", 4, 8, 8, ". M", 'M', 3, 1140, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::setup
