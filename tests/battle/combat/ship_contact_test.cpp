// The contact test after each unit step: which ship the lead point strikes, and oar-raking.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "battle/captain/geometry.h"
#include "battle/combat/ship_contact.h"
#include "battle/core/tally_check.h"
#include "tests/battle/combat/combat_rig.h"

namespace zod::battle {
namespace {

struct Placed {
  int x, y, bowX, bowY;
};

void place(record::ShipState& s, Placed p) {
  s.posX = static_cast<std::int16_t>(p.x);
  s.posY = static_cast<std::int16_t>(p.y);
  s.bowX = static_cast<std::int16_t>(p.bowX);
  s.bowY = static_cast<std::int16_t>(p.bowY);
}

// Ship 1 moves slowly (no raking) with its lead point at (500, 300); ships 2, 11 and 12 around it.
// Offsets in both x and y keep every distance off the helper's clamp for equal coordinates.
struct TieCase {
  const char* name;
  Placed s11, s12;
  int expected;
};

class ContactTie : public ::testing::TestWithParam<TieCase> {};

TEST_P(ContactTie, SmallestRatioWinsAndEqualRatiosGoToTheHigherNumber) {
  const TieCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(1, 2));
  rig.ship(1).speed = record::kSpeedSlow;
  place(rig.ship(11), c.s11);
  place(rig.ship(12), c.s12);
  checkShipContact(rig.battle, 1, {500, 300});
  EXPECT_EQ(rig.battle.move.contactShip, c.expected);
  EXPECT_EQ(rig.battle.random.drawCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTie,
    ::testing::Values(
        // Mirror images: both sums are sqrt(13) + sqrt(20).
        TieCase{"equal", {497, 298, 504, 298}, {503, 302, 496, 302}, 12},
        TieCase{"lower_closer", {497, 298, 504, 298}, {503, 303, 496, 303}, 11},
        TieCase{"higher_closer", {497, 297, 504, 297}, {503, 302, 496, 302}, 12},
        // Near (inside the box) but outside both ellipses.
        TieCase{"outside", {492, 292, 485, 292}, {509, 309, 516, 309}, 0},
        // Inside the box of 12 only by the ellipse; 11 far away.
        TieCase{"one_far", {700, 500, 693, 500}, {503, 302, 496, 302}, 12}),
    CaseName{});

TEST(Contact, OwnShipsTakePartAndLostShipsDoNot) {
  CombatBattle rig(fixtures::openSea(2, 1));
  rig.ship(1).speed = record::kSpeedSlow;
  place(rig.ship(2), {497, 298, 504, 298});
  place(rig.ship(11), {503, 302, 496, 302});
  rig.ship(11).strength = record::kFateSank;
  checkShipContact(rig.battle, 1, {500, 300});
  EXPECT_EQ(rig.battle.move.contactShip, 2);

  // The moving ship never strikes itself, and the previous contact is cleared.
  place(rig.ship(2), {700, 500, 707, 500});
  place(rig.ship(1), {497, 298, 504, 298});
  checkShipContact(rig.battle, 1, {500, 300});
  EXPECT_EQ(rig.battle.move.contactShip, 0);
}

// Raking: ship 1 heading east at moderate speed, lead point (497, 304); ship 11 heading west at
// (500, 310) with its bow at (493, 310): d1 + d2 = 13.92, outside its ellipse (13) but within the
// rake reach (15).
struct RakeCase {
  const char* name;
  int moverSpeed;
  int moverHeading;
  int targetHeading;
  int target;  // 11 (enemy) or 2 (own ship placed there instead)
  int moverRakedBy;
  int targetRakedBy;
  Placed targetPlace;
  bool rakes;
};

class RakeConditions : public ::testing::TestWithParam<RakeCase> {};

constexpr Placed kRakeReach{500, 310, 493, 310};

TEST_P(RakeConditions, OnlyFastShipsOnParallelOrOppositeCoursesRakeUnmarkedEnemies) {
  const RakeCase& c = GetParam();
  CombatBattle rig(fixtures::openSea(2, 1));
  place(rig.ship(2), {100, 500, 107, 500});
  place(rig.ship(11), {800, 500, 793, 500});
  record::ShipState& mover = rig.ship(1);
  record::ShipState& target = rig.ship(c.target);
  mover.speed = static_cast<std::int16_t>(c.moverSpeed);
  mover.heading = static_cast<std::int16_t>(c.moverHeading);
  mover.rakedBy = static_cast<std::int16_t>(c.moverRakedBy);
  target.heading = static_cast<std::int16_t>(c.targetHeading);
  target.rakedBy = static_cast<std::int16_t>(c.targetRakedBy);
  place(target, c.targetPlace);
  const record::ShipState before = target;
  rig.battle.random.queueDraws({0.5f, 0.3f});

  checkShipContact(rig.battle, 1, {497, 304});

  EXPECT_EQ(rig.battle.move.contactShip, 0);
  if (c.rakes) {
    EXPECT_EQ(target.rakedBy, 1);
    EXPECT_EQ(rig.textRow(23), " 1 oarraked 11");
    EXPECT_EQ(rig.battle.random.drawCount(), 2u);
  } else {
    EXPECT_EQ(target, before);
    EXPECT_EQ(mover.speed, c.moverSpeed);
    EXPECT_EQ(rig.battle.random.drawCount(), 0u);
    EXPECT_EQ(rig.textRow(23), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RakeConditions,
    ::testing::Values(RakeCase{"opposite_moderate", 2, 1, 4, 11, 0, 0, kRakeReach, true},
                      RakeCase{"parallel_ram", 3, 1, 1, 11, 0, 0, kRakeReach, true},
                      RakeCase{"headings_3_and_6", 2, 3, 6, 11, 0, 0, kRakeReach, true},
                      RakeCase{"slow", 1, 1, 4, 11, 0, 0, kRakeReach, false},
                      RakeCase{"backing", -1, 1, 4, 11, 0, 0, kRakeReach, false},
                      RakeCase{"crossing_1_and_2", 3, 1, 2, 11, 0, 0, kRakeReach, false},
                      RakeCase{"crossing_1_and_5", 3, 1, 5, 11, 0, 0, kRakeReach, false},
                      RakeCase{"own_ship", 3, 1, 4, 2, 0, 0, kRakeReach, false},
                      RakeCase{"raker_was_raked", 3, 1, 4, 11, 12, 0, kRakeReach, false},
                      RakeCase{"target_was_raked", 3, 1, 4, 11, 0, 2, kRakeReach, false},
                      // d1 + d2 = sqrt(45) + sqrt(81) = 15.71: beyond the reach of 15.
                      RakeCase{"out_of_reach", 3, 1, 4, 11, 0, 0, {500, 310, 493, 313}, false}),
    CaseName{});

TEST(Rake, RakedShipStopsAndKeepsTheDrawnShareOfItsRowers) {
  struct Case {
    int speed;
    float r1, r2;
    int rowersAfter;
  };
  // Kept share (r1 + r2) x speed x 0.25, at most a half.
  for (const Case c : {Case{2, 0.5f, 0.25f, 56}, Case{3, 0.25f, 0.25f, 56},
                       Case{3, 0.75f, 0.5f, 75}, Case{2, 0.0f, 0.0f, 0}}) {
    CombatBattle rig(fixtures::openSea(1, 1));
    place(rig.ship(11), kRakeReach);
    rig.ship(1).speed = static_cast<std::int16_t>(c.speed);
    rig.ship(1).commandPoints = 5;
    rig.ship(11).commandPoints = 5;
    rig.battle.random.queueDraws({c.r1, c.r2});
    checkShipContact(rig.battle, 1, {497, 304});
    EXPECT_EQ(rig.ship(11).rowers, c.rowersAfter) << c.speed << " " << c.r1;
    EXPECT_EQ(rig.ship(11).speed, record::kSpeedRest);
    EXPECT_EQ(rig.ship(1).speed, c.speed - 1);
    EXPECT_EQ(rig.ship(1).commandPoints, 0);
    EXPECT_EQ(rig.ship(11).commandPoints, 0);
    EXPECT_EQ(rig.ship(11).strength, 100);
  }
}

TEST(Rake, OneStepMayRakeOneEnemyAndStrikeAnother) {
  CombatBattle rig(fixtures::openSea(1, 2));
  rig.ship(1).speed = record::kSpeedRam;
  place(rig.ship(11), kRakeReach);
  place(rig.ship(12), {494, 301, 501, 301});  // the lead point lies inside its ellipse
  rig.ship(12).heading = 1;                   // parallel: a candidate, but about to be rammed
  rig.battle.random.queueDraws({0.5f, 0.5f});
  checkShipContact(rig.battle, 1, {497, 304});
  EXPECT_EQ(rig.battle.move.contactShip, 12);
  EXPECT_EQ(rig.ship(12).rakedBy, 0);
  EXPECT_EQ(rig.ship(11).rakedBy, 1);
  EXPECT_EQ(rig.ship(1).speed, record::kSpeedModerate);
}

TEST(Rake, TheShipAboutToBeRammedIsNotRaked) {
  CombatBattle rig(fixtures::openSea(1, 1));
  rig.ship(1).speed = record::kSpeedRam;
  place(rig.ship(11), {494, 301, 501, 301});
  checkShipContact(rig.battle, 1, {497, 304});
  EXPECT_EQ(rig.battle.move.contactShip, 11);
  EXPECT_EQ(rig.ship(11).rakedBy, 0);
  EXPECT_EQ(rig.ship(1).speed, record::kSpeedRam);
  EXPECT_EQ(rig.battle.random.drawCount(), 0u);
}

TEST(Rake, AtMostOneShipIsRakedPerStep) {
  CombatBattle rig(fixtures::openSea(1, 2));
  rig.ship(1).speed = record::kSpeedRam;
  place(rig.ship(11), kRakeReach);
  place(rig.ship(12), {494, 298, 501, 298});  // d1 + d2 = 13.92 as well
  rig.battle.random.queueDraws({0.5f, 0.5f});
  checkShipContact(rig.battle, 1, {497, 304});
  EXPECT_EQ(rig.ship(11).rakedBy, 1);
  EXPECT_EQ(rig.ship(12).rakedBy, 0);
  EXPECT_EQ(rig.battle.random.drawCount(), 2u);
}

TEST(Rake, TheRumbleSoundsOnlyWithSoundOn) {
  for (const int level : {10, 0}) {
    record::BattleRecord rec = fixtures::openSea(1, 1);
    rec.soundLevel = static_cast<std::int16_t>(level);
    CombatBattle rig(std::move(rec));
    place(rig.ship(11), kRakeReach);
    rig.battle.random.queueDraws({0.5f, 0.5f});
    checkShipContact(rig.battle, 1, {497, 304});
    const std::vector<double> want =
        level > 0 ? std::vector<double>{40, 50, 60, 70, 80, 55, 40, 50, 60, 70, 80, 55, 40}
                  : std::vector<double>{};
    EXPECT_EQ(rig.soundingFrequencies(), want) << level;
  }
}

// The contact test step by step: the single-precision sum of every listed ship whose box holds
// the lead point, the smallest ratio to its size winning, then the first rake candidate within
// reach. The ship struck and the ship raked (0 none).
struct ContactOutcome {
  int struck = 0;
  int raked = 0;
  bool operator==(const ContactOutcome&) const = default;
};

ContactOutcome contactStepByStep(const record::BattleRecord& rec, int ship, Point lead) {
  const record::ShipState& mover = rec.ships[static_cast<std::size_t>(ship)];
  struct Near {
    int ship;
    int size;
    numeric::Single sum;
  };
  std::vector<Near> near;
  for (const ShipList::Entry& e : shipsWithinReach(rec, ship, lead, 0)) {
    if (!e.box.holds(lead.x, lead.y)) continue;
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(e.ship)];
    near.push_back({e.ship, e.size,
                    distanceBetween(lead.x, lead.y, other.posX, other.posY) +
                        distanceBetween(lead.x, lead.y, other.bowX, other.bowY)});
  }
  ContactOutcome out;
  numeric::Single best = numeric::Single::fromInt(2);
  for (const Near& n : near) {
    const numeric::Single ratio = n.sum / numeric::Single::fromInt(n.size);
    if (ratio > best) continue;
    best = ratio;
    if (n.sum <= numeric::Single::fromInt(n.size)) out.struck = n.ship;
  }
  if (mover.speed < record::kSpeedModerate || mover.rakedBy != 0) return out;
  for (const Near& n : near) {
    const record::ShipState& other = rec.ships[static_cast<std::size_t>(n.ship)];
    if (record::sideOfShip(n.ship) == record::sideOfShip(ship) || other.rakedBy != 0 ||
        mover.heading % 3 != other.heading % 3 || n.ship == out.struck ||
        n.sum > numeric::Single::fromInt(n.size + 2)) {
      continue;
    }
    out.raked = n.ship;
    break;
  }
  return out;
}

// Crowds of ships of random sizes, headings and speeds around a lead point, their centres and
// bows on whole coordinates near it: sums on and near the ellipses' edges and the rake reach,
// several ships in one box, and ships of size 0.
TEST(Contact, StrikesAndRakesAsTheStepByStepTestForCrowdsOfShips) {
  CombatBattle rig(fixtures::openSea(4, 4));
  std::mt19937 random(20261226);
  const auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const Point lead{400, 300};
  int struck = 0;
  int raked = 0;
  int several = 0;
  for (int n = 0; n < 100000; ++n) {
    for (const std::size_t side : {record::kAthens, record::kSparta}) {
      rig.rec.sideAttribute[side][record::Attribute::ShipSize] =
          static_cast<std::int16_t>(uniform(0, 9) == 0 ? 0 : uniform(4, 30));
    }
    for (const int j : {1, 2, 3, 4, 11, 12, 13, 14}) {
      record::ShipState& s = rig.ship(j);
      const int size = rig.rec.sideAttribute[static_cast<std::size_t>(record::sideOfShip(j))]
                                            [record::Attribute::ShipSize];
      const int reach = size + 3;
      const int x = lead.x + uniform(-reach, reach);
      const int y = lead.y + uniform(-reach, reach);
      const int half = size / 2 + 1;
      place(s, {x, y, x + uniform(-half, half), y + uniform(-half, half)});
      s.heading = static_cast<std::int16_t>(uniform(1, 6));
      s.speed = static_cast<std::int16_t>(uniform(record::kSpeedBack, record::kSpeedRam));
      s.rakedBy = static_cast<std::int16_t>(uniform(0, 4) == 0 ? 12 : 0);
      s.strength = static_cast<std::int16_t>(uniform(0, 9) == 0 ? record::kFateSank : 100);
    }
    const int mover = uniform(0, 1) == 0 ? 1 : 11;
    const ContactOutcome want = contactStepByStep(rig.rec, mover, lead);
    several += shipsWithinReach(rig.rec, mover, lead, 0).count > 2 ? 1 : 0;
    checkShipContact(rig.battle, mover, lead);
    ContactOutcome got{rig.battle.move.contactShip, 0};
    for (const int j : {1, 2, 3, 4, 11, 12, 13, 14}) {
      if (rig.ship(j).rakedBy == mover) got.raked = j;
    }
    ASSERT_EQ(got, want) << n << ": struck " << got.struck << " for " << want.struck << ", raked "
                         << got.raked << " for " << want.raked;
    struck += want.struck != 0 ? 1 : 0;
    raked += want.raked != 0 ? 1 : 0;
  }
  EXPECT_GT(struck, 4000);
  EXPECT_GT(raked, 1000);
  EXPECT_GT(several, 10000);
}

}  // namespace
}  // namespace zod::battle
