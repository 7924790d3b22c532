#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "battle/captain/bearing_memo.h"
#include "battle/captain/distance_weights.h"
#include "battle/captain/geometry.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

// Every difference either way up to beyond the table's reach, against a set of the other's that
// takes in the edges of the clamp and of the reach.
TEST(DistanceCell, StandsForTheDistanceOfItsDifferences) {
  const std::vector<int> others = {-32768, -501, -500, -123, -122, -1,  0,
                                   1,      2,    121,  122,  123,  500, 501};
  const auto expect = [](int dx, int dy) {
    const Single expected =
        std::abs(dx) > 500 || std::abs(dy) > 500 ? 500.0_sg : distanceBetween(dx, dy, 0, 0);
    ASSERT_EQ(distanceOfCell(distanceCell(dx, dy, 0, 0)), expected) << dx << ", " << dy;
    ASSERT_EQ(bearingDistance(0, 0, dx, dy), expected) << dx << ", " << dy;
  };
  for (int d = -600; d <= 600; ++d) {
    for (const int other : others) {
      expect(d, other);
      expect(other, d);
    }
  }
}

// The range test without the table against the distance itself, for every pair of steps the
// table has, differences beyond its reach, and every range a ship's weighing can give and some
// far beyond.
TEST(DistanceCell, RangeTestAgreesWithTheDistance) {
  std::vector<int> differences;
  for (int d = 0; d <= 124; ++d) differences.push_back(d);
  for (const int d : {-1, -122, -123, 499, 500, 501, -501, 32767}) differences.push_back(d);
  std::vector<int> ranges;
  for (int range = -3; range <= 180; ++range) ranges.push_back(range);
  for (const int range : {499, 500, 501, 819200}) ranges.push_back(range);
  for (const int dx : differences) {
    for (const int dy : differences) {
      const Single distance = bearingDistance(dx, dy, 0, 0);
      for (const int range : ranges) {
        ASSERT_EQ(beyondRange(dx, dy, 0, 0, range), distance > Single::fromInt(range))
            << dx << ", " << dy << " against " << range;
      }
    }
  }
}

// Every cell's weight against the division it stands for, under one near range and factor.
void expectEveryCellsWeight(DistanceWeights& weights, Single nearRange, Single nearFactor,
                            int asks) {
  DistanceWeights& forRanges = weights.forRanges(nearRange, nearFactor);
  for (int cell = 0; cell <= kFarCell; ++cell) {
    const Single distance = distanceOfCell(cell);
    const bool near = nearRange > distance;
    const Single expected = near ? nearFactor / (distance + 0.5_sg) : 7000.0_sg / distance;
    for (int ask = 0; ask < asks; ++ask) {
      ASSERT_EQ(forRanges.isNear(cell), near) << nearRange.toDouble() << " " << cell;
      const DistanceWeight w = forRanges.of(cell);
      ASSERT_EQ(w.near, near) << nearRange.toDouble() << " " << cell;
      ASSERT_EQ(w.weight.real(), expected)
          << nearRange.toDouble() << " " << nearFactor.toDouble() << " " << cell;
      ASSERT_EQ(w.weight.exact(), expected.toDouble())
          << nearRange.toDouble() << " " << nearFactor.toDouble() << " " << cell;
    }
  }
}

// For speeds of play one after another as battles would ask: new ranges are never answered with
// the old ones' weights, each asked twice so that the second answer is the kept one, and whether
// it is near asked before and after it is kept. Factors that are not whole numbers from 0 to 500
// are divided step by step; the others come from the double's quotient.
TEST(DistanceWeights, EveryCellGivesTheQuotientOfItsDistance) {
  DistanceWeights weights;
  for (const auto& [range, factor] : std::vector<std::pair<Single, Single>>{{85.0_sg, 40.0_sg},
                                                                            {70.0_sg, 30.0_sg},
                                                                            {85.0_sg, 40.0_sg},
                                                                            {85.0_sg, 0.0_sg},
                                                                            {0.0_sg, 50.0_sg},
                                                                            {100.0_sg, 50.0_sg},
                                                                            {200.0_sg, 501.0_sg},
                                                                            {200.0_sg, 37.5_sg},
                                                                            {200.0_sg, -5.0_sg}}) {
    expectEveryCellsWeight(weights, range, factor, 2);
  }
}

// Every whole factor whose near weights come from the double's quotient, against every cell
// within a range that takes in the whole table (the far cell aside): the proof that the quotient
// the double gives is the steps' wherever it is taken.
TEST(DistanceWeights, EveryQuickFactorGivesTheStepsQuotientInEveryCell) {
  DistanceWeights weights;
  for (int factor = 0; factor <= 500; ++factor) {
    expectEveryCellsWeight(weights, 200.0_sg, Single::fromInt(factor), 1);
  }
}

// Differences that share a slot (the same low bits), asked in turns, and differences too wide to
// be kept: each answer is the bearing's own split.
TEST(BearingMemo, AnswersEachPairOfDifferencesWithItsOwnSplit) {
  std::vector<int> differences = {0, 1, -1, 5, -77, 255, -256, 256, 300, 511, 512, 1000, -1023};
  for (const int d : {32767, -32768, 32768, -40000}) differences.push_back(d);
  for (const int bits : {5, BearingMemo::kLentBits}) {
    BearingMemo memo(bits);
    for (int round = 0; round < 2; ++round) {
      for (const int dx : differences) {
        for (const int dy : differences) {
          const Bearing b = bearingTo(dx, dy, 0, 0);
          const BearingSplit split = memo.get(dx, dy, [&] { return b; });
          ASSERT_EQ(split.heading, b.heading) << dx << ", " << dy;
          ASSERT_EQ(split.nextHeading(), b.nextHeading) << dx << ", " << dy;
          ASSERT_EQ(split.fraction.real(), b.fraction) << dx << ", " << dy;
          ASSERT_EQ(split.restFraction.real(), b.restFraction) << dx << ", " << dy;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zod::battle
