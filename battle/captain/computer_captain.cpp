#include "battle/captain/computer_captain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/captain/geometry.h"
#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/probes.h"
#include "common/numeric/rounding.h"
#include "common/numeric/single_sums.h"

namespace zod::battle {
namespace {

using numeric::ExactReal;
using numeric::Single;
using namespace numeric::literals;

using Weights = std::array<std::int16_t, record::kHeadings>;

// How much another ship close by is worth, by how many heading steps its heading lies
// counter-clockwise from the candidate heading: [difference 0..5][1 enemy, 2 friend].
constexpr std::array<std::array<std::int16_t, 3>, 6> kEncounterPoints = {{
    {0, 700, -100},
    {0, 600, -200},
    {0, 300, -450},
    {0, 450, -600},
    {0, 300, -450},
    {0, 600, -200},
}};
// The same as reals, converted once, since every nearby pair multiplies them; by kind, the other
// ship's heading and the candidate heading (1..6 each), so that a pair looks its two up at once.
constexpr auto kEncounterWeight = [] {
  std::array<std::array<std::array<ExactReal, record::kHeadings>, record::kHeadings>, 3> weights{};
  for (std::size_t kind = 1; kind < weights.size(); ++kind) {
    for (int other = 1; other <= 6; ++other) {
      for (int heading = 1; heading <= 6; ++heading) {
        const auto d = static_cast<std::size_t>(headingDifference(heading, other));
        weights[kind][static_cast<std::size_t>(other)][static_cast<std::size_t>(heading)] =
            ExactReal(Single::fromInt(int{kEncounterPoints[d][kind]}));
      }
    }
  }
  return weights;
}();

// Splits a contribution between the two headings either side of a bearing; the share of each is
// added in real arithmetic and the sum stored at once as a 16-bit integer.
void addSplit(Weights& weights, const BearingSplit& bearing, ExactReal contribution) {
  numeric::addProductsTo16(weights[headingIndex(bearing.heading)],
                           weights[headingIndex(bearing.nextHeading())], bearing.restFraction,
                           bearing.fraction, contribution, contribution);
}

// The same for the contributions weight * scale, a weight for either heading.
void addScaledSplit(Weights& weights, const BearingSplit& bearing, ExactReal weightAtHeading,
                    ExactReal weightAtNext, ExactReal scale) {
  numeric::addProductsTo16(weights[headingIndex(bearing.heading)],
                           weights[headingIndex(bearing.nextHeading())], bearing.restFraction,
                           bearing.fraction, weightAtHeading, weightAtNext, scale);
}

// Slots first to last of one side.
struct SlotRange {
  int first = 0;
  int last = -1;
};

// The ships a side commands: Athens 1 to its fleet size, Sparta 11 to 10 + its fleet size.
SlotRange fleetSlots(const record::BattleRecord& rec, int side) {
  const int size =
      std::clamp<int>(rec.fleetSize[static_cast<std::size_t>(side)], 0, record::kMaxFleetSize);
  const int first = side == record::kSparta ? record::kSlotsPerSide + 1 : 1;
  return {first, first + size - 1};
}

// The slots of a side that the weighing looks at: all ten of Athens' (an empty slot has strength
// 0 and is skipped), Sparta's up to its fleet size.
SlotRange weighedSlots(const record::BattleRecord& rec, int side) {
  if (side == record::kAthens) return {1, record::kSlotsPerSide};
  return fleetSlots(rec, side);
}

bool canAct(const record::BattleRecord& rec, const record::ShipState& s) {
  return s.grappled == 0 && s.strength >= rec.weakThreshold;
}

std::int16_t oppositeHeading(int heading) {
  const int h = heading + 3;
  return static_cast<std::int16_t>(h > 6 ? heading - 3 : h);
}

DistanceWeights& distanceWeightsOf(Battle& battle) {
  return battle.distanceWeightsCache != nullptr ? *battle.distanceWeightsCache
                                                : battle.distanceWeights;
}

// The ships one side's captain weighs its own against, each aimed at the top-left corner of its
// sprite, in the order they are weighed: the enemy's first, then the own side's. Worked out once
// for all the side's ships, since nobody moves or turns while a side weighs its headings.
struct Sightings {
  struct Seen {
    int ship;
    int x;
    int y;
    std::size_t heading;
    bool enemy;
  };
  std::array<Seen, record::kShipSlots> seen;  // left unset beyond count
  std::size_t count = 0;
  DistanceWeights* byDistance = nullptr;
  BearingMemo* bearings = nullptr;
};

Sightings sightingsFor(Battle& battle, int own) {
  const record::BattleRecord& rec = battle.rec;
  Sightings sightings;
  const int sop = rec.speedOfPlay;
  const Single nearRange = Single::fromInt(15 * sop + 40);
  const Single nearFactor = Single::fromInt(5 * sop + 25);
  sightings.byDistance = &distanceWeightsOf(battle).forRanges(nearRange, nearFactor);
  sightings.bearings = battle.bearingsCache != nullptr ? battle.bearingsCache : &battle.bearings;
  // For Sparta that is ship-number order, and an Athens ship sums the same contributions in the
  // same order as a Spartan one in its place.
  const SlotRange enemies = weighedSlots(rec, record::opposingSide(own));
  const SlotRange friends = weighedSlots(rec, own);
  for (const SlotRange& range : {enemies, friends}) {
    for (int j = range.first; j <= range.last && sightings.count < sightings.seen.size(); ++j) {
      const record::ShipState& other = rec.ships[static_cast<std::size_t>(j)];
      if (other.strength < 1) continue;
      const std::size_t h = headingIndex(other.heading);
      sightings.seen[sightings.count++] = {j, other.posX + rec.spriteOffsetX[h],
                                           other.posY + rec.spriteOffsetY[h], h,
                                           record::sideOfShip(j) != own};
    }
  }
  return sightings;
}

void weighOtherShips(const Sightings& sightings, const record::ShipState& s, int ship,
                     Weights& weights) {
  DistanceWeights& byDistance = *sightings.byDistance;
  BearingMemo& bearings = *sightings.bearings;
  // The distance cells of the others first, their weights asked for all together; then the
  // ships that count, in the order they are weighed, their bearing slots asked for all together.
  // Left unset beyond those.
  struct Sighted {
    const Sightings::Seen* seen;
    int cell;
  };
  std::array<Sighted, record::kShipSlots> sighted;
  std::size_t count = 0;
  for (std::size_t i = 0; i < sightings.count; ++i) {
    const Sightings::Seen& other = sightings.seen[i];
    if (other.ship == ship) continue;
    const int cell = distanceCell(s.posX, s.posY, other.x, other.y);
    byDistance.prefetch(cell);
    sighted[count++] = {&other, cell};
  }
  struct Aim {
    int x;
    int y;
    // A ship near by: its encounter weights by candidate heading; none for an enemy further off.
    const std::array<ExactReal, record::kHeadings>* encounter;
    ExactReal weight;
    std::size_t slot;
  };
  std::array<Aim, record::kShipSlots> aims;
  std::size_t aimed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Sightings::Seen& other = *sighted[i].seen;
    const int cell = sighted[i].cell;
    // A friend beyond the near range counts for nothing, so neither its weight nor its direction
    // is needed.
    if (!other.enemy && !byDistance.isNear(cell)) continue;
    const DistanceWeight w = byDistance.of(cell);
    const auto* encounter =
        w.near ? &kEncounterWeight[other.enemy ? 1 : 2][other.heading] : nullptr;
    aims[aimed++] = {other.x, other.y, encounter, w.weight,
                     bearings.locate(s.posX - other.x, s.posY - other.y)};
  }
  for (std::size_t i = 0; i < aimed; ++i) {
    const Aim& aim = aims[i];
    const BearingSplit b = bearings.get(aim.slot, s.posX - aim.x, s.posY - aim.y, [&] {
      return bearingSharesTo(s.posX, s.posY, aim.x, aim.y);
    });
    if (aim.encounter != nullptr) {
      const auto& weightAt = *aim.encounter;
      addScaledSplit(weights, b, weightAt[headingIndex(b.heading)],
                     weightAt[headingIndex(b.nextHeading())], aim.weight);
    } else {
      addSplit(weights, b, aim.weight);
    }
  }
}

// A point within range pushes the ship away, the more the closer it is.
void repelFrom(const record::ShipState& s, int x, int y, int range, Weights& weights) {
  if (beyondRange(s.posX, s.posY, x, y, range)) return;
  const Bearing b = bearingTo(s.posX, s.posY, x, y);
  addSplit(weights, BearingSplit::of(b), ExactReal(-3000.0_sg / numeric::sqrt(b.distance)));
}

void weighMapEdges(const record::BattleRecord& rec, const record::ShipState& s, Weights& weights) {
  const int range = 25 * rec.speedOfPlay + 25;
  const int width = rec.mapWidth;
  const int height = rec.mapHeight;
  const int midX = numeric::roundToInt(width / 2.0);
  const int midY = numeric::roundToInt(height / 2.0);
  // The midpoints of the four edges and the corners (0, height) and (width, 0), in this order.
  const std::array<std::array<int, 2>, 6> points = {
      {{0, midY}, {0, height}, {midX, 0}, {midX, height}, {width, 0}, {width, midY}}};
  for (const auto& [x, y] : points) repelFrom(s, x, y, range, weights);
}

void weighCoast(const record::BattleRecord& rec, const record::ShipState& s, Weights& weights) {
  const int range = 20 * rec.speedOfPlay + 20;
  const int points = std::clamp<int>(rec.coastPointCount, 0, record::kMaxCoastPoints);
  for (int k = 1; k <= points; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (std::abs(s.posX - rec.coastX[i]) > range || std::abs(s.posY - rec.coastY[i]) > range) {
      continue;
    }
    repelFrom(s, rec.coastX[i], rec.coastY[i], range, weights);
  }
}

// One draw: true with probability p.
bool chance(Battle& battle, Single p) {
  return battle.random.drawSingle() < p;
}

}  // namespace

void printScoreLine(Battle& battle) {
  const record::BattleRecord& rec = battle.rec;
  printMessage(battle.con, kStatusRow,
               {"Score: ", rec.sideName[1], rec.sideScore[1], rec.sideName[2], rec.sideScore[2]});
}

void resetHeadingWeights(Battle& battle, int side) {
  const record::BattleRecord& rec = battle.rec;
  const SlotRange fleet = fleetSlots(rec, side);
  for (int ship = fleet.first; ship <= fleet.last; ++ship) {
    if (rec.ships[static_cast<std::size_t>(ship)].strength >= rec.weakThreshold) {
      Weights& weights = battle.headingWeight[static_cast<std::size_t>(ship)];
      std::fill(weights.begin() + 1, weights.end(), kBaseWeight);
    }
  }
  // Every ship, also those that will not plan: a lost ship's weights are never read.
  for (int ship = fleet.first; ship <= fleet.last; ++ship) {
    const int heading = rec.ships[static_cast<std::size_t>(ship)].heading;
    battle.headingWeight[static_cast<std::size_t>(ship)][headingIndex(oppositeHeading(heading))] =
        kReversePenalty;
  }
}

namespace {
void weighHeadings(Battle& battle, const Sightings& sightings, int ship) {
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  Weights& weights = battle.headingWeight[static_cast<std::size_t>(ship)];
  weighOtherShips(sightings, s, ship, weights);
  weighMapEdges(rec, s, weights);
  weighCoast(rec, s, weights);
}
}  // namespace

void weighHeadings(Battle& battle, int ship) {
  weighHeadings(battle, sightingsFor(battle, record::sideOfShip(ship)), ship);
}

void decideOrders(Battle& battle, int ship) {
  record::ShipState& s = battle.rec.ships[static_cast<std::size_t>(ship)];
  const Weights& weights = battle.headingWeight[static_cast<std::size_t>(ship)];
  int bestWeight = -10000;
  int bestHeading = s.heading;
  int secondWeight = -11000;
  int secondHeading = s.heading;
  // On equal weights the lower heading stays best; the second is the best displaced last.
  for (int h = 1; h <= 6; ++h) {
    const int w = weights[static_cast<std::size_t>(h)];
    if (w > bestWeight) {
      secondWeight = bestWeight;
      secondHeading = bestHeading;
      bestWeight = w;
      bestHeading = h;
    }
  }
  if (s.backWaterTurns < 0 || bestWeight < kBackWaterThreshold) {
    s.speed = record::kSpeedBack;
  } else {
    if (secondWeight >= 1) {
      // The sum is a 16-bit value like the weights.
      const std::int16_t sum = numeric::saturate16(std::abs(secondWeight) + std::abs(bestWeight));
      if (chance(battle, Single::fromInt(std::abs(secondWeight)) / Single::fromInt(sum))) {
        std::swap(bestWeight, secondWeight);
        std::swap(bestHeading, secondHeading);
      }
    }
    s.speed = record::kSpeedSlow;
    if (bestWeight < 0) {
      if (chance(battle, 0.3_sg)) s.speed = record::kSpeedRest;
    } else if (bestWeight >= kCruiseThreshold) {
      s.speed = bestWeight > kRamThreshold ? record::kSpeedRam : record::kSpeedModerate;
    }
  }
  toggleShipSprite(battle, ship);
  // Like the player's turns, refused only by another ship's pixels, but free and silent.
  if (turnIsClear(battle, ship, bestHeading)) s.heading = static_cast<std::int16_t>(bestHeading);
  toggleShipSprite(battle, ship);
}

void planSideOrders(Battle& battle, int side) {
  const record::BattleRecord& rec = battle.rec;
  const SlotRange fleet = fleetSlots(rec, side);
  resetHeadingWeights(battle, side);
  const Sightings sightings = sightingsFor(battle, side);
  for (int ship = fleet.first; ship <= fleet.last; ++ship) {
    if (canAct(rec, rec.ships[static_cast<std::size_t>(ship)])) {
      weighHeadings(battle, sightings, ship);
    }
  }
  suspendKeyEvents(battle.con);
  for (int ship = fleet.first; ship <= fleet.last; ++ship) {
    if (canAct(rec, rec.ships[static_cast<std::size_t>(ship)])) decideOrders(battle, ship);
  }
  enableKeyEvents(battle.con);
}

void planComputerOrders(Battle& battle) {
  printScoreLine(battle);
  planSideOrders(battle, record::kSparta);
  // The autopilot's draws come after all of Sparta's, so a battle without it is unchanged.
  if (battle.autopilot) planSideOrders(battle, record::kAthens);
}

}  // namespace zod::battle
