// Fleet building at its limits: a raise that lands exactly on the limit is the last one, a
// lowering from exactly 0.7 of Sparta's value is still allowed, points exactly equal to a price
// pay for it, and each bar's least length.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "setup/fleet_building.h"
#include "setup_rig.h"

namespace zod::setup {
namespace {

using record::Attribute;

// Sparta's marines, rowers and strength; the rest as in the shipped scenarios. Difficulty 3
// leaves the values unscaled: a ship costs 1400 and an attribute step 140 a ship.
struct SpartaValues {
  int marines = 40, rowers = 150, strength = 40;
};

struct LimitRig : testing::SetupSession {
  LimitRig(const std::string& keys, int points, SpartaValues sparta) : SetupSession(keys) {
    atFleetBuilding(
        {0, 30, 120, 300, 13, 50, 0, sparta.marines, sparta.rowers, 400, 13, sparta.strength},
        points, 1);
    EXPECT_TRUE(testing::ranOutOfKeys([&] { runFleetBuilding(con, state); }));
  }
  int athens(std::size_t a) const { return state.rec.sideAttribute[1][a]; }
  std::string message() const { return cells(25).substr(0, 38); }
};

struct LimitCase {
  const char* name;
  SpartaValues sparta;
  const char* keys;
  int points;
  std::size_t attribute;
  int valueAfter, pointsAfter;
  const char* message;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

std::string padded(const std::string& s) {
  return s + std::string(38 - s.size(), ' ');
}

class AtTheLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AtTheLimits, ValuePointsAndMessage) {
  const LimitCase& c = GetParam();
  LimitRig rig(c.keys, c.points, c.sparta);
  EXPECT_EQ(rig.athens(c.attribute), c.valueAfter);
  EXPECT_EQ(rig.state.campaign.points, c.pointsAfter);
  EXPECT_EQ(rig.message(), padded(c.message));
}

constexpr SpartaValues kSmall{17, 7, 12};     // limits 23, 9 and 16
constexpr SpartaValues kFloors{60, 120, 20};  // floors 42, 84 and 14

INSTANTIATE_TEST_SUITE_P(
    Cases, AtTheLimits,
    ::testing::Values(
        // Raises of a fifth of Sparta's value land exactly on the limit: no further raise.
        LimitCase{"StrengthRaisedOntoTheLimit", kSmall, "0 S 0 S 0 S", 1000, Attribute::Strength,
                  16, 720, "Attribute S at maximum..."},
        LimitCase{"MarinesRaisedOntoTheLimit", kSmall, "0 M 0 M 0 M", 1000, Attribute::Marines, 23,
                  720, "Attribute M at maximum..."},
        LimitCase{"RowersRaisedOntoTheLimit", kSmall, "0 R 0 R 0 R", 1000, Attribute::Rowers, 9,
                  720, "Attribute R at maximum..."},
        // One below the limit a raise is allowed and passes it.
        LimitCase{"OneBelowTheLimit", kSmall, "0 S", 1000, Attribute::Strength, 14, 860, ""},
        // Lowerings of three twentieths reach exactly 0.7 of Sparta's value, which is not below
        // it: one more lowering goes, then the floor holds.
        LimitCase{"StrengthLoweredFromTheFloor", kFloors, ". S . S . S . S", 0, Attribute::Strength,
                  11, 420, "Attribute S at minimum..."},
        LimitCase{"MarinesLoweredFromTheFloor", kFloors, ". M . M . M . M", 0, Attribute::Marines,
                  33, 420, "Attribute M at minimum..."},
        LimitCase{"RowersLoweredFromTheFloor", kFloors, ". R . R . R . R", 0, Attribute::Rowers, 66,
                  420, "Attribute R at minimum..."},
        // Points exactly equal to the price pay for it.
        LimitCase{"RaiseWithExactlyThePrice", kFloors, "0 S", 140, Attribute::Strength, 24, 0, ""},
        LimitCase{"RaiseOnePointShort", kFloors, "0", 139, Attribute::Strength, 20, 139,
                  "You need 140 to increase attributes"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AddingShips, PointsExactlyEqualToThePriceBuyAShip) {
  for (const auto& [points, ships] : {std::pair{1400, 2}, std::pair{1399, 1}}) {
    LimitRig rig("A", points, {});
    EXPECT_EQ(rig.state.rec.fleetSize[1], ships) << points;
    EXPECT_EQ(rig.state.campaign.points, ships == 2 ? 0 : points) << points;
  }
}

struct BarCase {
  const char* name;
  std::size_t attribute;
  int value, limit;
  int column, length;
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class BarLength : public ::testing::TestWithParam<BarCase> {};

// The integer part of 8 x value / limit; at least 1 for strength, marines and rowers, while the
// endurance bar may vanish.
TEST_P(BarLength, EighthsOfTheLimitWithItsLeastLength) {
  const BarCase& c = GetParam();
  testing::SetupSession rig("");
  rig.con.textScreen(40);
  record::BattleRecord rec;
  rec.fleetSize[1] = 1;
  AttributeLimits limit{};
  for (std::size_t a :
       {Attribute::Strength, Attribute::Marines, Attribute::Rowers, Attribute::Endurance}) {
    rec.sideAttribute[1][a] = 100;
    limit[a] = 100;
  }
  rec.sideAttribute[1][c.attribute] = static_cast<std::int16_t>(c.value);
  limit[c.attribute] = static_cast<std::int16_t>(c.limit);
  drawFleetBars(rig.con, rec, limit);
  const std::string field = rig.cells(6).substr(static_cast<std::size_t>(c.column - 1), 9);
  EXPECT_EQ(std::count(field.begin(), field.end(), '\xB1'), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarLength,
    ::testing::Values(BarCase{"EnduranceTenthOfItsLimit", Attribute::Endurance, 40, 400, 31, 0},
                      BarCase{"EnduranceJustUnderAnEighth", Attribute::Endurance, 49, 400, 31, 0},
                      BarCase{"EnduranceAnEighth", Attribute::Endurance, 50, 400, 31, 1},
                      BarCase{"EnduranceFull", Attribute::Endurance, 400, 400, 31, 8},
                      BarCase{"EnduranceNone", Attribute::Endurance, 0, 400, 31, 0},
                      BarCase{"StrengthTenthOfItsLimit", Attribute::Strength, 5, 53, 4, 1},
                      BarCase{"StrengthNone", Attribute::Strength, 0, 53, 4, 1},
                      BarCase{"StrengthTwoEighths", Attribute::Strength, 14, 53, 4, 2},
                      BarCase{"MarinesTenthOfItsLimit", Attribute::Marines, 5, 53, 13, 1},
                      BarCase{"RowersTenthOfItsLimit", Attribute::Rowers, 20, 200, 22, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::setup
