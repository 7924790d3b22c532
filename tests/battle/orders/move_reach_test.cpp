// A move sets aside the ships and coast segments it cannot reach before its unit steps; for any
// lead point within the move's margin, the contact and shore tests must then find exactly what
// they find looking at everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "battle/combat/ship_contact.h"
#include "battle/orders/contacts.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

constexpr Point kFrom{400, 300};
constexpr int kMargin = 20;

// A coordinate within `spread` of `centre`.
std::int16_t near(std::mt19937& random, int centre, int spread) {
  return static_cast<std::int16_t>(
      std::uniform_int_distribution<int>(centre - spread, centre + spread)(random));
}

TEST(MoveReach, TheShipsSetAsideAreNeverStruckOrRaked) {
  std::mt19937 random(20261226);
  record::BattleRecord start = fixtures::nineShipsEach();
  BattleRig whole(start);
  BattleRig narrowed(start);
  const int mover = 11;
  int struck = 0;
  int setAside = 0;
  for (int n = 0; n < 3000; ++n) {
    record::BattleRecord rec = start;
    // Ships scattered around the move, some just beyond the margin, some lost.
    for (int j = record::kFirstShip; j <= record::kLastShip; ++j) {
      record::ShipState& s = rec.ships[static_cast<std::size_t>(j)];
      if (s.strength < 1) continue;
      s.posX = near(random, kFrom.x, 3 * kMargin);
      s.posY = near(random, kFrom.y, 3 * kMargin);
      s.bowX = near(random, s.posX, 8);
      s.bowY = near(random, s.posY, 8);
      s.heading = static_cast<std::int16_t>(1 + n % 6);
      if (n % 7 == 0) s.strength = 0;
    }
    rec.ships[mover].strength = 100;
    rec.ships[mover].speed = static_cast<std::int16_t>(n % 4);
    const Point lead{near(random, kFrom.x, kMargin), near(random, kFrom.y, kMargin)};
    whole.rec = rec;
    narrowed.rec = rec;
    checkShipContact(whole.battle, mover, lead);
    const ShipList within = shipsWithinReach(narrowed.rec, mover, kFrom, kMargin);
    checkShipContact(narrowed.battle, mover, lead, within);
    ASSERT_EQ(narrowed.battle.move.contactShip, whole.battle.move.contactShip) << n;
    ASSERT_EQ(narrowed.rec, whole.rec) << "the same rake: " << n;
    struck += whole.battle.move.contactShip != 0 ? 1 : 0;
    setAside += record::kLastShip - 1 - within.count;
  }
  EXPECT_GT(struck, 100) << "the cases should strike a ship often enough to mean something";
  EXPECT_GT(setAside, 3000) << "and set ships aside";
}

// The ships near a box are those afloat, other than the mover, in the slots the contact test
// looks at, that come within their side's size of the box, in order, each with the box it was
// listed with.
TEST(MoveReach, TheShipsNearABoxAreThoseWithinTheirSizeOfIt) {
  std::mt19937 random(20261228);
  record::BattleRecord rec = fixtures::nineShipsEach();
  int listed = 0;
  for (int n = 0; n < 3000; ++n) {
    for (int j = record::kFirstShip; j <= record::kLastShip; ++j) {
      record::ShipState& s = rec.ships[static_cast<std::size_t>(j)];
      s.posX = near(random, kFrom.x, 3 * kMargin);
      s.posY = near(random, kFrom.y, 3 * kMargin);
      s.strength = static_cast<std::int16_t>(n % 5 == j % 5 ? 0 : 100);
    }
    rec.fleetSize[record::kSparta] = static_cast<std::int16_t>(n % 11);
    rec.sideAttribute[record::kAthens][record::Attribute::ShipSize] =
        static_cast<std::int16_t>(n % 13 == 0 ? -3 : 10 + n % 9);
    rec.sideAttribute[record::kSparta][record::Attribute::ShipSize] =
        static_cast<std::int16_t>(n % 17 == 0 ? -1 : 12 + n % 7);
    const Point low{near(random, kFrom.x, kMargin), near(random, kFrom.y, kMargin)};
    const Point high{static_cast<std::int16_t>(low.x + n % 19),
                     static_cast<std::int16_t>(low.y + n % 7)};
    const int mover = 1 + n % record::kLastShip;
    // Every slot the contact test looks at (Athens' ten, Sparta's up to its fleet), plainly.
    ShipList expected;
    const int lastSpartan = record::kSlotsPerSide + rec.fleetSize[record::kSparta];
    for (int j = record::kFirstShip; j <= lastSpartan; ++j) {
      const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
      const int size = rec.sideAttribute[static_cast<std::size_t>(record::sideOfShip(j))]
                                        [record::Attribute::ShipSize];
      if (j != mover && other.strength >= 1 && size >= 0 && other.posX >= low.x - size &&
          other.posX <= high.x + size && other.posY >= low.y - size &&
          other.posY <= high.y + size) {
        expected.add(j, other, size);
      }
    }
    ShipList near;
    listShipsNearBox(rec, mover, low, high, near);
    ASSERT_EQ(near.count, expected.count) << n;
    for (int k = 0; k < near.count; ++k) {
      const ShipList::Entry& a = near.entry[static_cast<std::size_t>(k)];
      const ShipList::Entry& b = expected.entry[static_cast<std::size_t>(k)];
      ASSERT_EQ(std::tie(a.ship, a.size, a.box.left, a.box.top, a.box.span),
                std::tie(b.ship, b.size, b.box.left, b.box.top, b.box.span))
          << n << " " << k;
    }
    listed += near.count;
  }
  EXPECT_GT(listed, 1000) << "the cases should list ships often enough to mean something";
}

// A point of [low, high]: an end now and then, where the nearest point of a box is decided.
std::int16_t within(std::mt19937& random, int low, int high) {
  const int pick = std::uniform_int_distribution<int>(0, 5)(random);
  if (pick == 0) return static_cast<std::int16_t>(low);
  if (pick == 1) return static_cast<std::int16_t>(high);
  return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}

TEST(MoveReach, TheCoastSegmentsSetAsideAreNeverRunAground) {
  std::mt19937 random(20261227);
  BattleRig rig(fixtures::oneShipEach());
  record::BattleRecord& rec = rig.rec;
  int aground = 0;
  for (int n = 0; n < 3000; ++n) {
    // A coastline wandering around the move, with segments along an axis now and then.
    rec.coastPointCount = 12;
    for (std::size_t k = 1; k <= 12; ++k) {
      rec.coastX[k] = near(random, kFrom.x, 4 * kMargin);
      rec.coastY[k] = n % 5 == 0 && k > 1 ? rec.coastY[k - 1] : near(random, kFrom.y, 4 * kMargin);
    }
    // The box of a move's lead points: long in one axis and short in the other, now and then a
    // single point.
    const int longer = std::uniform_int_distribution<int>(0, 2 * kMargin)(random);
    const int shorter = n % 4 == 0 ? 0 : std::uniform_int_distribution<int>(0, 6)(random);
    const bool alongX = n % 2 == 0;
    const Point low{near(random, kFrom.x, kMargin), near(random, kFrom.y, kMargin)};
    const MapBox box{low,
                     {static_cast<std::int16_t>(low.x + (alongX ? longer : shorter)),
                      static_cast<std::int16_t>(low.y + (alongX ? shorter : longer))}};
    const Point lead{within(random, box.low.x, box.high.x), within(random, box.low.y, box.high.y)};
    rig.battle.move.contactCode = kNoContact;
    testShoreContact(rig.battle, lead);
    const std::int16_t whole = rig.battle.move.contactCode;
    rig.battle.move.contactCode = kNoContact;
    testShoreContact(rig.battle, lead, coastWithinReach(rec, box));
    ASSERT_EQ(rig.battle.move.contactCode, whole) << n;
    aground += whole == kShoreContact ? 1 : 0;
  }
  EXPECT_GT(aground, 100) << "the cases should run aground often enough to mean something";
}

// A move whose lead-point box misses the coast's bound skips the coast listing: no segment may
// be listed for such a box, and for a coast of one segment the bound is exactly where its segment
// is listed, so a bound one point too small or too large shows.
TEST(MoveReach, ABoxBeyondTheCoastBoundListsNoSegment) {
  std::mt19937 random(20261229);
  record::BattleRecord rec = fixtures::oneShipEach();
  int beyond = 0;
  int listed = 0;
  for (int n = 0; n < 20000; ++n) {
    // A few points close together, so that boxes often touch a span's edge; now and then a
    // segment along an axis, a single point or none.
    const int points = std::uniform_int_distribution<int>(0, 5)(random);
    rec.coastPointCount = static_cast<std::int16_t>(points);
    for (std::size_t k = 1; k <= static_cast<std::size_t>(points); ++k) {
      rec.coastX[k] = near(random, 20, 10);
      rec.coastY[k] = n % 7 == 0 && k > 1 ? rec.coastY[k - 1] : near(random, 20, 10);
      if (n % 11 == 0 && k > 1) rec.coastX[k] = rec.coastX[k - 1];
    }
    const Point low{near(random, 20, 25), near(random, 20, 25)};
    const MapBox box{
        low,
        {static_cast<std::int16_t>(low.x + std::uniform_int_distribution<int>(0, 4)(random)),
         static_cast<std::int16_t>(low.y + std::uniform_int_distribution<int>(0, 4)(random))}};
    const bool meets = coastBoundOf(rec).meets(box);
    const int count = coastWithinReach(rec, box).count;
    if (!meets) {
      ASSERT_EQ(count, 0) << n;
    }
    if (points == 2) {
      ASSERT_EQ(meets, count > 0) << n;
    }
    beyond += meets ? 0 : 1;
    listed += count > 0 ? 1 : 0;
  }
  EXPECT_GT(beyond, 2000) << "the cases should miss the bound often enough to mean something";
  EXPECT_GT(listed, 2000) << "and list segments";
}

}  // namespace
}  // namespace zod::battle
