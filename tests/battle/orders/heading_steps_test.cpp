// The kept heading offsets answer every position as the rounded single-precision sum would,
// whatever was asked before, and a cache lent from battle to battle never answers one record's
// angle or ship size with another's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "battle/orders/heading_steps.h"
#include "common/numeric/rounding.h"
#include "common/record/battle_record.h"

namespace zod::battle {
namespace {

using numeric::Single;

// The angle set-up gives heading h, in single precision.
Single deploymentAngle(int h) {
  return (Single::fromInt(60 * h) - Single::fromInt(60)) * Single::read("3.141593").value() /
         Single::fromInt(180);
}

// The points ahead, straight from their definition: the coordinate plus (for y, minus) the
// distance times the cosine (sine), rounded; the bow of headings 5 and 6 4 lower.
struct Expected {
  AheadX x;
  AheadY y;
};
Expected expected(int from, const numeric::SineCosine& sc, int heading, int reach) {
  const Single two = Single::fromInt(2);
  const Single far = Single::fromInt(reach);
  const Single start = Single::fromInt(from);
  const Single bow = start - far * sc.sin;
  return {{numeric::roundTo16(start + two * sc.cos), numeric::roundTo16(start + far * sc.cos)},
          {numeric::roundTo16(start - two * sc.sin), numeric::roundTo16(bow),
           numeric::roundTo16(heading == 5 || heading == 6 ? bow + Single::fromInt(4) : bow)}};
}

bool sameAhead(HeadingOffsets& offsets, int from, const Expected& e) {
  const AheadX x = offsets.aheadX(from);
  const AheadY y = offsets.aheadY(from);
  return x.step == e.x.step && x.reach == e.x.reach && y.step == e.y.step && y.reach == e.y.reach &&
         y.bow == e.y.bow;
}

// Positions on and well beyond the kept ones, in an order of their own.
std::vector<int> shuffledPositions(std::uint32_t seed) {
  std::vector<int> positions;
  for (int from = -1500; from <= 1500; ++from) positions.push_back(from);
  positions.insert(positions.end(), {-40000, -32768, 32767, 40000});
  std::shuffle(positions.begin(), positions.end(), std::mt19937(seed));
  return positions;
}

TEST(HeadingOffsets, EveryPositionAsTheRoundedSumAskedInAnyOrderAndAgain) {
  // Odd reaches put the x offset of four headings next to a half; the largest ship size makes
  // the sum saturate, to the value that marks a position not yet worked out.
  for (const int reach : {7, 8, 0, -6, 32761}) {
    for (int h = 1; h <= 6; ++h) {
      const Single angle = deploymentAngle(h);
      const numeric::SineCosine sc = numeric::sinCos(angle);
      HeadingOffsets offsets(angle, h, reach);
      for (int round = 0; round < 2; ++round) {
        for (const int from : shuffledPositions(static_cast<std::uint32_t>(reach * 7 + h))) {
          ASSERT_TRUE(sameAhead(offsets, from, expected(from, sc, h, reach)))
              << "reach " << reach << " heading " << h << " from " << from << " round " << round;
        }
      }
    }
  }
}

// A move boxes its lead points by the first and the last: that holds because every point ahead
// only grows with the coordinate it is taken from, whatever the angle and reach.
TEST(HeadingOffsets, EveryPointAheadGrowsWithItsCoordinate) {
  std::mt19937 random(20261230);
  std::uniform_real_distribution<float> anyAngle(-7.0f, 7.0f);
  std::uniform_int_distribution<int> anyReach(-6, 60);
  for (int n = 0; n < 120; ++n) {
    const int h = 1 + n % 6;
    const Single angle = n < 6 ? deploymentAngle(h) : Single::fromFloat(anyAngle(random));
    const int reach = n < 6 ? 8 : n % 11 == 0 ? 32761 : anyReach(random);
    HeadingOffsets offsets(angle, h, reach);
    AheadX lastX = offsets.aheadX(-40000);
    AheadY lastY = offsets.aheadY(-40000);
    for (int from = -1500; from <= 40000; from += from < 1500 ? 1 : 997) {
      const AheadX x = offsets.aheadX(from);
      const AheadY y = offsets.aheadY(from);
      ASSERT_TRUE(x.step >= lastX.step && x.reach >= lastX.reach && y.step >= lastY.step &&
                  y.reach >= lastY.reach && y.bow >= lastY.bow)
          << "angle " << angle.toDouble() << " reach " << reach << " from " << from;
      lastX = x;
      lastY = y;
    }
  }
}

// Angles whose unit step in x or y lies near a half (2 cos or 2 sin near +-0.5 or +-1.5), in
// a window as wide as the margin a uniform step keeps from a half, and any angles at all.
std::vector<Single> anglesForUniformSteps() {
  std::vector<Single> angles;
  for (int h = 1; h <= 6; ++h) angles.push_back(deploymentAngle(h));
  std::mt19937 random(20261226);
  std::uniform_real_distribution<float> anyAngle(-7.0f, 7.0f);
  std::uniform_real_distribution<double> nudge(-3e-3, 3e-3);
  for (const double half : {0.25, -0.25, 0.75, -0.75}) {
    for (const double centre : {std::acos(half), std::asin(half)}) {
      for (int n = 0; n < 60; ++n) {
        angles.push_back(Single::fromFloat(static_cast<float>(centre + nudge(random))));
      }
    }
  }
  for (int n = 0; n < 300; ++n) angles.push_back(Single::fromFloat(anyAngle(random)));
  return angles;
}

// Where every point ahead on an axis is one whole number more than the coordinate it is taken
// from, it is answered without the table, and movement takes a chain of unit steps as so many
// uniform steps: both must be the rounded sum from every kept coordinate. Asked for the set-up
// angles with every reach up to 70 (odd ones put four headings' x next to a half), and for
// angles stepping next to a half and any angles with reaches of their own. Every heading set-up
// gives steps uniformly.
TEST(HeadingOffsets, UniformSumsAreTheRoundedSumsFromEveryKeptCoordinate) {
  struct Case {
    Single angle;
    int heading;
    int reach;
  };
  std::vector<Case> cases;
  for (int h = 1; h <= 6; ++h) {
    for (int reach = -6; reach <= 70; ++reach) cases.push_back({deploymentAngle(h), h, reach});
  }
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> anyReach(-6, 70);
  int n = 0;
  for (const Single angle : anglesForUniformSteps())
    cases.push_back({angle, 1 + n++ % 6, anyReach(random)});
  int uniform = 0;
  for (const Case& c : cases) {
    const numeric::SineCosine sc = numeric::sinCos(c.angle);
    HeadingOffsets offsets(c.angle, c.heading, c.reach);
    uniform += offsets.stepsUniformly() ? 1 : 0;
    for (int from = -1100; from <= 1160; ++from) {
      const Expected e = expected(from, sc, c.heading, c.reach);
      ASSERT_TRUE(sameAhead(offsets, from, e))
          << "angle " << c.angle.toDouble() << " reach " << c.reach << " from " << from;
      if (!offsets.stepsUniformly() || !HeadingOffsets::isKept(from)) continue;
      ASSERT_EQ(e.x.step, from + offsets.uniformStepX())
          << "angle " << c.angle.toDouble() << " from " << from;
      ASSERT_EQ(e.y.step, from + offsets.uniformStepY())
          << "angle " << c.angle.toDouble() << " from " << from;
    }
  }
  for (int h = 1; h <= 6; ++h) {
    EXPECT_TRUE(HeadingOffsets(deploymentAngle(h), h, 8).stepsUniformly()) << "heading " << h;
  }
  EXPECT_GT(cases.size() - uniform, 30U) << "some angles should step next to a half";
  EXPECT_GT(uniform, 700);
}

TEST(HeadingSteps, ALentCacheAnswersEachRecordWithItsOwnAngleAndSize) {
  record::BattleRecord first;
  for (int h = 1; h <= 6; ++h) first.headingAngle[h] = deploymentAngle(h).toFloat();
  record::BattleRecord second = first;
  // About 6 degrees off: heading 2's bow lies a point further left.
  second.headingAngle[2] = (deploymentAngle(2) + Single::read("0.1").value()).toFloat();
  // Battles one after another on one cache: a record and the reach of each side's ships.
  struct Played {
    const record::BattleRecord* rec;
    int athensReach, spartaReach;
  };
  const Played battles[] = {{&first, 7, 9},  {&first, 7, 9},  {&second, 7, 7}, {&first, 7, 7},
                            {&second, 9, 9}, {&second, 9, 7}, {&first, 9, 7}};
  HeadingSteps lent;
  int fromAnotherBattle = 0;
  for (const Played& b : battles) {
    for (int h = 1; h <= 6; ++h) {
      const numeric::SineCosine sc = numeric::sinCos(Single::fromFloat(b.rec->headingAngle[h]));
      const numeric::SineCosine firstSc = numeric::sinCos(Single::fromFloat(first.headingAngle[h]));
      for (int side = 1; side <= 2; ++side) {
        const int reach = side == 1 ? b.athensReach : b.spartaReach;
        HeadingOffsets& offsets = lent.of(*b.rec, side, h, reach);
        for (const int from : {-700, -3, 0, 5, 11, 333, 1100}) {
          ASSERT_TRUE(sameAhead(offsets, from, expected(from, sc, h, reach)))
              << "reach " << reach << " heading " << h << " side " << side;
          fromAnotherBattle += sameAhead(offsets, from, expected(from, firstSc, h, 7)) ? 0 : 1;
        }
      }
    }
  }
  EXPECT_GT(fromAnotherBattle, 50) << "the records and sizes should differ where it shows";
}

}  // namespace
}  // namespace zod::battle
