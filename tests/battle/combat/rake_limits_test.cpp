// Oar-raking at its limits: the reach of R + 2 around the raked ship's ellipse, the box of
// |dx|, |dy| <= R that makes a ship near, the lengths of the rumble's tones, and which ram a
// rake forbids (only the raker's against the ship it raked).
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "battle/combat/ramming.h"
#include "battle/combat/ship_contact.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct Placed {
  int x, y, bowX, bowY;
};

// Ship 1 heading east at moderate speed with its lead point at (497, 304); Sparta's ship 11
// heading west, placed by its centre and bow. Ship size R is 13.
struct ReachCase {
  const char* name;
  Placed target;
  bool rakes;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << c.name;
}

class RakeReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(RakeReach, WithinTwoOfTheShipsSizeAndInsideItsBox) {
  const ReachCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.ship(1).speed = record::kSpeedModerate;
  record::ShipState& target = rig.ship(11);
  target.heading = 4;
  target.posX = static_cast<std::int16_t>(c.target.x);
  target.posY = static_cast<std::int16_t>(c.target.y);
  target.bowX = static_cast<std::int16_t>(c.target.bowX);
  target.bowY = static_cast<std::int16_t>(c.target.bowY);
  rig.battle.random.queueDraws({0.5f, 0.5f});
  checkShipContact(rig.battle, 1, {497, 304});
  EXPECT_EQ(rig.battle.move.contactShip, 0);  // never inside the ship itself
  EXPECT_EQ(target.rakedBy, c.rakes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RakeReach,
    ::testing::Values(
        // d1 + d2 against the reach of 15.
        ReachCase{"Sum1334", {498, 308, 491, 311}, true},
        ReachCase{"Sum1453", {496, 309, 489, 309}, true},
        ReachCase{"Sum1457", {498, 310, 491, 310}, true},
        ReachCase{"Sum1530", {498, 310, 491, 311}, false},
        // The centre exactly R off the lead point in x or y, its bow close by: d1 + d2 =
        // 13.04 + 1.41 is within the reach, so a ship on the box's edge is near.
        ReachCase{"BoxEdgeEast", {510, 305, 498, 305}, true},
        ReachCase{"BoxEdgeWest", {484, 303, 496, 303}, true},
        ReachCase{"BoxEdgeSouth", {498, 317, 498, 305}, true},
        ReachCase{"BoxEdgeNorth", {496, 291, 496, 303}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// The rumble at a sound level: in pass i (1, 2) tones of 40 to 80 Hz of level / (25 - 2i) ticks
// each and 55 Hz of level / 5; then 40 Hz of level / 5.
std::vector<LoggedTone> rumble(double level) {
  std::vector<LoggedTone> out;
  for (int i = 1; i <= 2; ++i) {
    for (int f = 40; f <= 80; f += 10) out.push_back({double(f), level / (25 - 2 * i)});
    out.push_back({55, level / 5});
  }
  out.push_back({40, level / 5});
  return out;
}

TEST(RakeRumble, ToneLengthsFollowTheSoundLevel) {
  for (const int level : {100, 230, 7}) {
    record::BattleRecord rec = fixtures::openSea(1, 1);
    rec.soundLevel = static_cast<std::int16_t>(level);
    CombatBattle rig(std::move(rec));
    rig.ship(1).speed = record::kSpeedModerate;
    rig.ship(11).posX = 500;
    rig.ship(11).posY = 310;
    rig.ship(11).bowX = 493;
    rig.ship(11).bowY = 310;
    rig.battle.random.queueDraws({0.5f, 0.5f});
    checkShipContact(rig.battle, 1, {497, 304});
    ASSERT_EQ(rig.ship(11).rakedBy, 1);
    std::vector<LoggedTone> heard;
    for (const LoggedTone& t : rig.tones()) {
      if (t.frequency > 0 && t.frequency < console::kSilentFrequency) heard.push_back(t);
    }
    const std::vector<LoggedTone> want = rumble(level);
    ASSERT_EQ(heard.size(), want.size()) << level;
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(heard[k].frequency, want[k].frequency) << level << " tone " << k;
      EXPECT_NEAR(heard[k].ticks, want[k].ticks, 0.001) << level << " tone " << k;
    }
  }
}

// Ship 11, raked earlier this turn by rakedBy (0: not raked), is rammed by ship `rammer`.
struct RammedAfterRakeCase {
  const char* name;
  int rammer, rakedBy;
  bool rammed;
};

void PrintTo(const RammedAfterRakeCase& c, std::ostream* os) {
  *os << c.name;
}

class RammedAfterRake : public ::testing::TestWithParam<RammedAfterRakeCase> {};

TEST_P(RammedAfterRake, OnlyTheRakerIsHeldOff) {
  const RammedAfterRakeCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(3, 1));
  rig.ship(c.rammer).speed = record::kSpeedRam;
  rig.ship(11).rakedBy = static_cast<std::int16_t>(c.rakedBy);
  // Head-on: blow r1 r2 r3 (at least a sixth of 100), oar loss, shaking, the rammer's own two
  // losses, and a grapple draw that does not grapple.
  rig.battle.random.queueDraws({0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0});
  resolveRam(rig.battle, c.rammer, 11);
  if (c.rammed) {
    EXPECT_EQ(rig.ship(11).strength, 83);
    EXPECT_EQ(rig.textRow(23), " " + std::to_string(c.rammer) + " rammed 11  Damage 17 ram sp");
  } else {
    EXPECT_EQ(rig.ship(11).strength, 100);
    EXPECT_EQ(rig.textRow(23), "");
    EXPECT_EQ(rig.battle.random.drawCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RammedAfterRake,
                         ::testing::Values(RammedAfterRakeCase{"NotRaked", 1, 0, true},
                                           RammedAfterRakeCase{"RakedByTheRammer", 1, 1, false},
                                           RammedAfterRakeCase{"RakedByAnother", 1, 2, true},
                                           RammedAfterRakeCase{"RakedByAThird", 3, 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::battle
