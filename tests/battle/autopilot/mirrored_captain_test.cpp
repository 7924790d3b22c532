// The autopilot is the computer captain with the sides swapped: an Athens ship decides on a
// position exactly as a Spartan ship does on the same position with the roles of the fleets
// exchanged, and Sparta's own orders are the same with the autopilot on or off.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battle/captain/computer_captain.h"
#include "battle/display/tactical_map.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

struct Placed {
  int x = 0;
  int y = 0;
  int heading = 1;
  int strength = 0;  // 0: the side's full strength
  int grappled = 0;
  int backWaterTurns = 0;
};

// Two ships of the side that plans (the first is the one watched) and two of the other side.
struct MirrorCase {
  const char* name;
  std::array<Placed, 2> planners;
  std::array<Placed, 2> others;
  bool coast;  // a coastline near the planners
};

void place(record::BattleRecord& rec, int slot, const Placed& p) {
  record::ShipState& s = rec.ships[static_cast<std::size_t>(slot)];
  s.posX = static_cast<std::int16_t>(p.x);
  s.posY = static_cast<std::int16_t>(p.y);
  s.heading = static_cast<std::int16_t>(p.heading);
  if (p.strength != 0) s.strength = static_cast<std::int16_t>(p.strength);
  s.grappled = static_cast<std::int16_t>(p.grappled);
  s.backWaterTurns = static_cast<std::int16_t>(p.backWaterTurns);
}

// The case with `side` planning: its ships take that side's first two slots.
record::BattleRecord recordFor(const MirrorCase& c, int side) {
  record::BattleRecord rec =
      c.coast ? fixtures::makeRecord({1, {{0, 0}, {0, 0}}}, {1, {{0, 0}, {0, 0}}},
                                     {960, 600, {{0, 250}, {120, 330}, {0, 420}}, {}})
              : fixtures::makeRecord({1, {{0, 0}, {0, 0}}}, {1, {{0, 0}, {0, 0}}});
  const int own = side == record::kAthens ? 1 : 11;
  const int other = side == record::kAthens ? 11 : 1;
  for (int i = 0; i < 2; ++i) {
    place(rec, own + i, c.planners[static_cast<std::size_t>(i)]);
    place(rec, other + i, c.others[static_cast<std::size_t>(i)]);
  }
  return rec;
}

struct Planned {
  std::array<std::array<std::int16_t, 7>, 2> weights{};
  std::array<std::int16_t, 2> heading{}, speed{};
  unsigned draws = 0;
};

Planned plan(const MirrorCase& c, int side) {
  BattleRig rig(recordFor(c, side), "", 99);
  // The same window for both versions (the battle centres it on ship 1), drawn afresh.
  rig.rec.viewX = 80;
  rig.rec.viewY = 120;
  redrawTacticalMap(rig.battle);
  const auto before = rig.battle.random.drawCount();
  planSideOrders(rig.battle, side);
  Planned out;
  const int own = side == record::kAthens ? 1 : 11;
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    out.weights[k] = rig.battle.headingWeight[static_cast<std::size_t>(own + i)];
    out.heading[k] = rig.ship(own + i).heading;
    out.speed[k] = rig.ship(own + i).speed;
  }
  out.draws = rig.battle.random.drawCount() - before;
  return out;
}

void PrintTo(const MirrorCase& c, std::ostream* os) {
  *os << c.name;
}

class MirroredCaptain : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirroredCaptain, AthensDecidesAsSpartaDoesInItsPlace) {
  const Planned sparta = plan(GetParam(), record::kSparta);
  const Planned athens = plan(GetParam(), record::kAthens);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(athens.weights[i], sparta.weights[i]) << "ship " << i + 1;
    EXPECT_EQ(athens.heading[i], sparta.heading[i]) << "ship " << i + 1;
    EXPECT_EQ(athens.speed[i], sparta.speed[i]) << "ship " << i + 1;
  }
  EXPECT_EQ(athens.draws, sparta.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MirroredCaptain,
    ::testing::Values(
        // Enemies far off to the east: attraction only, shared between two headings.
        MirrorCase{"DistantEnemies",
                   {{{300, 300, 2}, {300, 360, 2}}},
                   {{{600, 280, 4}, {650, 400, 4}}},
                   false},
        // An enemy close ahead and a friend close by pointing back: the encounter table, a
        // swap draw between two good headings.
        MirrorCase{"CloseQuarters",
                   {{{300, 300, 1}, {315, 312, 4}}},
                   {{{345, 290, 4}, {330, 340, 3}}},
                   false},
        // Near the west edge and a coast: both repel.
        MirrorCase{
            "EdgeAndCoast", {{{40, 300, 4}, {70, 360, 5}}}, {{{400, 300, 4}, {420, 360, 4}}}, true},
        // A ship forced to back water, and a friend too weak to plan.
        MirrorCase{"BackWaterAndWeak",
                   {{{300, 300, 1, 0, 0, -2}, {360, 300, 1, 10}}},
                   {{{330, 330, 3}, {500, 300, 4}}},
                   false},
        // A grappled ship keeps its orders; a lost enemy is not weighed.
        MirrorCase{"GrappledAndLost",
                   {{{300, 300, 6, 0, -1}, {300, 380, 2}}},
                   {{{320, 300, 4, record::kFateSank}, {360, 400, 3}}},
                   false}),
    [](const auto& p) { return std::string(p.param.name); });

// Sparta plans first and draws first: its orders are the same whether Athens is on autopilot or
// not, and with it on the Athens ships get orders too.
TEST(AutopilotDraws, ComeAfterSpartasSoSpartaIsUnchanged) {
  auto play = [](bool autopilot) {
    BattleRig rig(fixtures::nineShipsEach(), "", 5);
    rig.battle.autopilot = autopilot;
    planComputerOrders(rig.battle);
    return rig.rec.ships;
  };
  const auto off = play(false);
  const auto on = play(true);
  bool athensOrdered = false;
  for (int ship = 1; ship <= 9; ++ship) {
    const auto k = static_cast<std::size_t>(ship);
    athensOrdered = athensOrdered || on[k].heading != off[k].heading || on[k].speed != off[k].speed;
    EXPECT_EQ(on[k + 10].heading, off[k + 10].heading) << "ship " << ship + 10;
    EXPECT_EQ(on[k + 10].speed, off[k + 10].speed) << "ship " << ship + 10;
  }
  EXPECT_TRUE(athensOrdered);
}

}  // namespace
}  // namespace zod::battle
