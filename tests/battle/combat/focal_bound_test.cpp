// The quick bound of the contact test must never call a lead point beyond a ship's ellipse that
// the single-precision sum puts inside it, for any offsets that can occur; and it must say
// "beyond" for most points well outside, or it saves nothing. The sum's comparisons in double
// precision must be those of the single-precision sum for every pair of distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "battle/captain/geometry.h"
#include "battle/combat/focal_bound.h"

namespace zod::battle {
namespace {

constexpr Point kLead{400, 300};

Point offsetFromLead(int dx, int dy) {
  return {static_cast<std::int16_t>(kLead.x - dx), static_cast<std::int16_t>(kLead.y - dy)};
}

// The smallest whole limit the sum does not exceed: were the bound to say "above" there, it
// would be wrong, and it says "above" less the larger the limit.
int smallestLimitNotExceeded(numeric::Single sum) {
  int limit = static_cast<int>(std::floor(sum.toDouble()));
  while (sum > numeric::Single::fromInt(limit)) ++limit;
  return limit;
}

// Every distance the bound takes as it stands has offsets (dx, dy) with 0 <= dy <= dx <= 122; the
// single-precision distance and the true one depend on nothing else. Each is listed once by its
// square with and without the clamp of a zero offset.
std::vector<std::pair<int, int>> distinctDistanceOffsets() {
  std::map<std::pair<int, bool>, std::pair<int, int>> byDistance;
  for (int dx = 0; dx <= kLargestUnclampedDifference; ++dx) {
    for (int dy = 0; dy <= dx; ++dy)
      byDistance.emplace(std::pair{dx * dx + dy * dy, dy == 0}, std::pair{dx, dy});
  }
  std::vector<std::pair<int, int>> offsets;
  for (const auto& [key, offset] : byDistance) offsets.push_back(offset);
  return offsets;
}

TEST(FocalBound, NeverAboveWhereTheSumIsNotForEveryPairOfDistances) {
  const std::vector<std::pair<int, int>> offsets = distinctDistanceOffsets();
  std::vector<numeric::Single> distance;
  for (const auto& [dx, dy] : offsets) {
    const Point p = offsetFromLead(dx, dy);
    distance.push_back(distanceBetween(kLead.x, kLead.y, p.x, p.y));
  }
  long long above = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const Point centre = offsetFromLead(offsets[i].first, offsets[i].second);
    for (std::size_t j = 0; j < offsets.size(); ++j) {
      const Point bow = offsetFromLead(offsets[j].first, offsets[j].second);
      const int limit = smallestLimitNotExceeded(distance[i] + distance[j]);
      ASSERT_FALSE(focalSumSurelyAbove(kLead, centre, bow, limit))
          << offsets[i].first << "," << offsets[i].second << " " << offsets[j].first << ","
          << offsets[j].second;
      above += focalSumSurelyAbove(kLead, centre, bow, limit - 1) ? 1 : 0;
    }
  }
  // Just below the sum it is rarely sure, by its margin, but not never.
  EXPECT_GT(above, 0);
}

// Every distance distanceBetween can give, once each.
std::vector<numeric::Single> everyDistance() {
  std::vector<numeric::Single> distances(distance_table::kByCell.begin(),
                                         distance_table::kByCell.end());
  const auto byBits = [](numeric::Single a, numeric::Single b) { return a.bits() < b.bits(); };
  std::sort(distances.begin(), distances.end(), byBits);
  distances.erase(std::unique(distances.begin(), distances.end()), distances.end());
  return distances;
}

TEST(FocalSum, ComparesAsTheSinglePrecisionSumForEveryPairOfDistances) {
  const std::vector<numeric::Single> distances = everyDistance();
  ASSERT_GT(distances.size(), 5000u);
  long long nearWhole = 0;
  // Each pair once: the sum is the same either way round, in both forms.
  for (std::size_t i = 0; i < distances.size(); ++i) {
    for (std::size_t j = i; j < distances.size(); ++j) {
      const numeric::Single centre = distances[i];
      const numeric::Single bow = distances[j];
      const FocalSum sum(centre, bow);
      const numeric::Single single = centre + bow;
      ASSERT_EQ(bow + centre, single);
      // The whole numbers either side of the sum, and one beyond each: any further lie on the
      // same side of both forms when these do.
      const int below = static_cast<int>(std::floor(single.toDouble()));
      for (int n = below - 1; n <= below + 2; ++n) {
        ASSERT_EQ(sum.atMost(n), single <= numeric::Single::fromInt(n))
            << centre.toDouble() << " + " << bow.toDouble() << " against " << n;
      }
      nearWhole += std::abs(single.toDouble() - std::round(single.toDouble())) < 1.0 / 1024;
    }
  }
  // Sums of whole distances, and others that round onto a whole number, take the slow form.
  EXPECT_GT(nearWhole, 1000);
}

TEST(FocalBound, SignsAndLargeOffsetsAsTheSumHasThem) {
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> offset(-140, 140);
  std::uniform_int_distribution<int> limitDistribution(-5, 400);
  int sure = 0;
  int beyondClamp = 0;
  for (int n = 0; n < 200000; ++n) {
    const Point centre = offsetFromLead(offset(random), offset(random));
    const Point bow = offsetFromLead(offset(random), offset(random));
    const int limit = limitDistribution(random);
    const numeric::Single sum = distanceBetween(kLead.x, kLead.y, centre.x, centre.y) +
                                distanceBetween(kLead.x, kLead.y, bow.x, bow.y);
    const bool surelyAbove = focalSumSurelyAbove(kLead, centre, bow, limit);
    if (surelyAbove) {
      ASSERT_GT(sum, numeric::Single::fromInt(limit)) << n;
      ++sure;
    }
    const int largest = std::max({std::abs(kLead.x - centre.x), std::abs(kLead.y - centre.y),
                                  std::abs(kLead.x - bow.x), std::abs(kLead.y - bow.y)});
    if (largest > kLargestUnclampedDifference) {
      EXPECT_FALSE(surelyAbove) << "beyond the clamp the sum may be smaller than it looks";
      ++beyondClamp;
    }
  }
  EXPECT_GT(sure, 50000);
  EXPECT_GT(beyondClamp, 10000);
}

TEST(FocalBound, SurePointsWellOutsideASmallShip) {
  // A ship of size 13 along x, its bow 8 from its centre: a point 20 beyond the bow is far out.
  EXPECT_TRUE(focalSumSurelyAbove(kLead, offsetFromLead(28, 0), offsetFromLead(20, 0), 15));
  // The point on the far focus itself is well inside.
  EXPECT_FALSE(focalSumSurelyAbove(kLead, offsetFromLead(8, 1), offsetFromLead(0, 1), 15));
}

}  // namespace
}  // namespace zod::battle
