// The captain's weighing against a model written from the rules themselves: the encounter
// table, the near, edge and coast ranges at their limits, the repulsion of edge and coast points
// and which six edge points there are. Each scene names the rule it pins.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "battle/captain/computer_captain.h"
#include "battle/captain/geometry.h"
#include "battle/orders/probes.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;
using Weights = std::array<std::int16_t, 7>;

// The rules' numbers, written out again here so that a change in the captain shows.
constexpr int kEnemyWeight[6] = {700, 600, 300, 450, 300, 600};
constexpr int kFriendWeight[6] = {-100, -200, -450, -600, -450, -200};
double nearRange(int sop) {
  return 15 * sop + 40;
}
double nearFactor(int sop) {
  return 5 * sop + 25;
}
double edgeRange(int sop) {
  return 25 * sop + 25;
}
int coastRange(int sop) {
  return 20 * sop + 20;
}
constexpr double kPointRepulsion = 3000;
constexpr double kDistantEnemy = 7000;

// Adds c to the two headings either side of the bearing, each sum rounded at once; the
// contribution may differ by heading (the encounter table).
void addSplit(Weights& w, const Bearing& b, double atHeading, double atNext) {
  auto& first = w[static_cast<std::size_t>(b.heading)];
  auto& next = w[static_cast<std::size_t>(b.nextHeading)];
  first = static_cast<std::int16_t>(std::lround(first + (1.0 - b.fraction.toDouble()) * atHeading));
  next = static_cast<std::int16_t>(std::lround(next + b.fraction.toDouble() * atNext));
}

void repel(Weights& w, const record::ShipState& s, int x, int y, double range) {
  const Bearing b = bearingTo(s.posX, s.posY, x, y);
  if (b.distance.toDouble() > range) return;
  const double c = -kPointRepulsion / std::sqrt(b.distance.toDouble());
  addSplit(w, b, c, c);
}

// The weighing of Spartan ship `ship`, from the weights it starts with.
Weights modelWeights(const record::BattleRecord& rec, int ship, Weights w) {
  const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  const int sop = rec.speedOfPlay;
  for (int j = 1; j <= 10 + rec.fleetSize[2]; ++j) {
    const record::ShipState& o = rec.ships[static_cast<std::size_t>(j)];
    if (o.strength < 1 || j == ship) continue;
    const auto h = static_cast<std::size_t>(o.heading);
    const Bearing b =
        bearingTo(s.posX, s.posY, o.posX + rec.spriteOffsetX[h], o.posY + rec.spriteOffsetY[h]);
    const bool enemy = j <= 10;
    const double distance = b.distance.toDouble();
    if (nearRange(sop) > distance) {
      const double m = nearFactor(sop) / (distance + 0.5);
      const int* table = enemy ? kEnemyWeight : kFriendWeight;
      addSplit(w, b, table[headingDifference(b.heading, o.heading)] * m,
               table[headingDifference(b.nextHeading, o.heading)] * m);
    } else if (enemy) {
      addSplit(w, b, kDistantEnemy / distance, kDistantEnemy / distance);
    }
  }
  // The midpoints of the four edges and the corners (0, height) and (width, 0).
  const std::pair<int, int> edgePoints[] = {
      {0, rec.mapHeight / 2}, {0, rec.mapHeight},
      {rec.mapWidth / 2, 0},  {rec.mapWidth / 2, rec.mapHeight},
      {rec.mapWidth, 0},      {rec.mapWidth, rec.mapHeight / 2}};
  for (const auto& [x, y] : edgePoints) repel(w, s, x, y, edgeRange(sop));
  for (int k = 1; k <= rec.coastPointCount; ++k) {
    const int x = rec.coastX[static_cast<std::size_t>(k)];
    const int y = rec.coastY[static_cast<std::size_t>(k)];
    const int range = coastRange(sop);
    if (std::abs(s.posX - x) > range || std::abs(s.posY - y) > range) continue;
    repel(w, s, x, y, range);
  }
  return w;
}

struct Placed {
  int x, y, heading;
};

// Spartan ship 11 weighs its headings; the other ships are Athens' ship 1 (an enemy) and
// Sparta's ship 12 (a friend), each placed by its aim point, the top-left corner of its sprite.
struct Scene {
  const char* name;
  int speedOfPlay;
  Placed captain;
  Placed enemyAim;  // heading 0: the ship is lost and counts for nothing
  Placed friendAim;
  std::vector<std::pair<int, int>> coast;
  int mapWidth = 960, mapHeight = 600;
  int enemyStrength = 100, friendStrength = 100;
};

void PrintTo(const Scene& c, std::ostream* os) {
  *os << c.name;
}

record::BattleRecord sceneRecord(const Scene& c) {
  record::BattleRecord rec = fixtures::makeRecord({1, {{900, 560}}}, {1, {{100, 100}, {880, 40}}},
                                                  {c.mapWidth, c.mapHeight, {}, {}});
  fixtures::setSpeedOfPlay(rec, c.speedOfPlay);
  const auto place = [&](int n, Placed p, bool aim) {
    record::ShipState& s = rec.ships[static_cast<std::size_t>(n)];
    if (p.heading == 0) {
      s.strength = record::kFateSank;
      return;
    }
    const auto h = static_cast<std::size_t>(p.heading);
    s.heading = static_cast<std::int16_t>(p.heading);
    s.posX = static_cast<std::int16_t>(aim ? p.x - rec.spriteOffsetX[h] : p.x);
    s.posY = static_cast<std::int16_t>(aim ? p.y - rec.spriteOffsetY[h] : p.y);
  };
  place(11, c.captain, false);
  place(1, c.enemyAim, true);
  place(12, c.friendAim, true);
  if (c.enemyAim.heading != 0) rec.ships[1].strength = static_cast<std::int16_t>(c.enemyStrength);
  if (c.friendAim.heading != 0) {
    rec.ships[12].strength = static_cast<std::int16_t>(c.friendStrength);
  }
  rec.coastPointCount = static_cast<std::int16_t>(c.coast.size());
  for (std::size_t k = 0; k < c.coast.size(); ++k) {
    rec.coastX[k + 1] = static_cast<std::int16_t>(c.coast[k].first);
    rec.coastY[k + 1] = static_cast<std::int16_t>(c.coast[k].second);
  }
  return rec;
}

class Weighing : public ::testing::TestWithParam<Scene> {};

TEST_P(Weighing, MatchesTheRulesModel) {
  const Scene& c = GetParam();
  BattleRig rig(sceneRecord(c));
  resetHeadingWeights(rig.battle);
  const Weights start = rig.battle.headingWeight[11];
  weighHeadings(rig.battle, 11);
  const Weights expected = modelWeights(rig.rec, 11, start);
  bool moved = false;
  for (int h = 1; h <= 6; ++h) {
    const auto i = static_cast<std::size_t>(h);
    // One either way for a sum that falls on a half in one precision and not the other.
    EXPECT_NEAR(rig.battle.headingWeight[11][i], expected[i], 1) << "heading " << h;
    moved = moved || expected[i] != start[i];
  }
  EXPECT_TRUE(moved) << "the scene must weigh something";
}

// The other ship's aim point ten units up and to the right of the captain at (200, 200):
// bearing about 0.61, headings 1 and 2. Its heading h picks table entries h - 1 and h - 2.
constexpr Placed kCaptain{200, 200, 2};
constexpr Placed kFarAway{700, 500, 1};
constexpr Placed kLost{0, 0, 0};
Placed closeBy(int heading) {
  return {208, 194, heading};
}

// Each point within or just beyond its range, from the captain at (300, 300) heading 2 (or the
// edge point named): the distances 50, 100 and 150 (edges), 40, 80 and 120 (coast) and 55, 85
// and 115 (near range) are met exactly, and one unit further is out.
INSTANTIATE_TEST_SUITE_P(
    EncounterTable, Weighing,
    ::testing::Values(
        Scene{"EnemyHeading1", 3, kCaptain, closeBy(1), kFarAway, {}},
        Scene{"EnemyHeading2", 3, kCaptain, closeBy(2), kFarAway, {}},
        Scene{"EnemyHeading3", 3, kCaptain, closeBy(3), kFarAway, {}},
        Scene{"EnemyHeading4", 3, kCaptain, closeBy(4), kFarAway, {}},
        Scene{"EnemyHeading5", 3, kCaptain, closeBy(5), kFarAway, {}},
        Scene{"EnemyHeading6", 3, kCaptain, closeBy(6), kFarAway, {}},
        Scene{"FriendHeading1", 3, kCaptain, kFarAway, closeBy(1), {}},
        Scene{"FriendHeading3", 3, kCaptain, kFarAway, closeBy(3), {}},
        Scene{"FriendHeading5", 3, kCaptain, kFarAway, closeBy(5), {}},
        // The scale of the table with the speed of play.
        Scene{"EnemyAtSpeed1", 1, kCaptain, closeBy(4), kFarAway, {}},
        Scene{"EnemyAtSpeed5", 5, kCaptain, closeBy(5), kFarAway, {}},
        // Any ship afloat counts, however weak (the weak threshold is 20); a
        // ship without strength counts for nothing.
        Scene{"WeakEnemy", 3, kCaptain, closeBy(4), kFarAway, {}, 960, 600, 1},
        Scene{"EnemyBelowTheThreshold", 3, kCaptain, closeBy(4), kFarAway, {}, 960, 600, 19},
        Scene{"WeakFriend", 3, kCaptain, kFarAway, closeBy(3), {}, 960, 600, 100, 1},
        Scene{"FriendWithoutStrength", 3, kCaptain, kFarAway, closeBy(3), {}, 960, 600, 100, 0}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NearRange, Weighing,
    ::testing::Values(
        // At exactly the near range a ship is distant: 7000 / d for an enemy, nothing for a friend.
        Scene{"Speed1Inside", 1, {300, 300, 2}, {332, 256, 3}, kFarAway, {}},
        Scene{"Speed1AtTheRange", 1, {300, 300, 2}, {333, 256, 3}, kFarAway, {}},
        Scene{"Speed3Inside", 3, {300, 300, 2}, {350, 232, 3}, kFarAway, {}},
        Scene{"Speed3AtTheRange", 3, {300, 300, 2}, {351, 232, 3}, kFarAway, {}},
        Scene{"Speed5Inside", 5, {300, 300, 2}, {368, 208, 3}, kFarAway, {}},
        Scene{"Speed5AtTheRange", 5, {300, 300, 2}, {369, 208, 3}, kFarAway, {}},
        Scene{"FriendInside", 3, {300, 300, 2}, kFarAway, {350, 232, 4}, {}},
        Scene{"FriendAtTheRange", 3, {300, 300, 2}, kFarAway, {351, 232, 4}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EdgePoints, Weighing,
    ::testing::Values(
        // Fifty units from each of the nine points (a, b) of the map, a and b in 0..2: only the
        // six with a != b repel. The enemy is far off, the friend lost.
        Scene{"NearCorner00", 3, {30, 40, 2}, {700, 300, 1}, kLost, {}},
        Scene{"NearWestMid", 3, {30, 260, 2}, {700, 300, 1}, kLost, {}},
        Scene{"NearCornerSouthWest", 3, {30, 560, 2}, {700, 300, 1}, kLost, {}},
        Scene{"NearNorthMid", 3, {450, 40, 2}, {700, 300, 1}, kLost, {}},
        Scene{"NearCentre", 3, {450, 260, 2}, {700, 450, 1}, kLost, {}},
        Scene{"NearSouthMid", 3, {450, 560, 2}, {700, 300, 1}, kLost, {}},
        Scene{"NearCornerNorthEast", 3, {930, 40, 2}, {300, 300, 1}, kLost, {}},
        Scene{"NearEastMid", 3, {930, 260, 2}, {300, 300, 1}, kLost, {}},
        Scene{"NearCorner22", 3, {930, 560, 2}, {300, 300, 1}, kLost, {}},
        // Another map: the points move with its size.
        Scene{"SmallMapEastMid", 3, {610, 160, 2}, {100, 100, 1}, kLost, {}, 640, 400},
        Scene{"SmallMapSouthMid", 3, {290, 360, 2}, {100, 100, 1}, kLost, {}, 640, 400},
        // The edge range from the north edge's midpoint (480, 0).
        Scene{"Speed1AtTheRange", 1, {510, 40, 2}, {100, 400, 1}, kLost, {}},
        Scene{"Speed1Beyond", 1, {511, 40, 2}, {100, 400, 1}, kLost, {}},
        Scene{"Speed3AtTheRange", 3, {540, 80, 2}, {100, 400, 1}, kLost, {}},
        Scene{"Speed3Beyond", 3, {541, 80, 2}, {100, 400, 1}, kLost, {}},
        Scene{"Speed5AtTheRange", 5, {570, 120, 2}, {100, 400, 1}, kLost, {}},
        Scene{"Speed5Beyond", 5, {571, 120, 2}, {100, 400, 1}, kLost, {}}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CoastPoints, Weighing,
    ::testing::Values(Scene{"Speed1AtTheRange", 1, {300, 300, 2}, kFarAway, kLost, {{324, 332}}},
                      Scene{"Speed1Beyond", 1, {300, 300, 2}, kFarAway, kLost, {{325, 332}}},
                      Scene{"Speed3AtTheRange", 3, {300, 300, 2}, kFarAway, kLost, {{348, 364}}},
                      Scene{"Speed3Beyond", 3, {300, 300, 2}, kFarAway, kLost, {{349, 364}}},
                      Scene{"Speed5AtTheRange", 5, {300, 300, 2}, kFarAway, kLost, {{372, 396}}},
                      Scene{"Speed5Beyond", 5, {300, 300, 2}, kFarAway, kLost, {{373, 396}}},
                      // Close points push hard, and every point of the line counts.
                      Scene{"SeveralClosePoints",
                            3,
                            {300, 300, 2},
                            kFarAway,
                            kLost,
                            {{290, 310}, {310, 320}, {330, 290}, {400, 400}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::battle
