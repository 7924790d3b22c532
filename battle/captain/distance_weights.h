#pragma once
// The captain's weights that depend on a ship's distance alone, kept by the cell of the distance
// table that distance came from, so that each is divided out once and not once a pair and turn.
// They are kept with the near range and factor they came from, so that a runner of many battles
// may lend one set to all of them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/captain/geometry.h"
#include "common/numeric/single.h"
#include "common/numeric/single_sums.h"

namespace zod::battle {

// How a ship at one distance counts.
struct DistanceWeight {
  bool near = false;  // within the near range: the distance below it
  // nearFactor / (distance + 0.5) for a ship near by, 7000 / distance for an enemy further off.
  numeric::ExactReal weight{};
};

class DistanceWeights {
 public:
  // The weights for this near range and factor, which follow from the speed of play; another
  // range or factor starts them afresh.
  DistanceWeights& forRanges(numeric::Single nearRange, numeric::Single nearFactor);

  // Starts fetching a cell's weight from memory, for an of soon after: the weighing names all
  // its cells first, so that their weights arrive together, not one after another.
  void prefetch(int cell) const { __builtin_prefetch(&kept_[static_cast<std::size_t>(cell)]); }
  // Whether a ship in the cell is within the near range, its weight not worked out where it is
  // not yet: a friend further off needs none.
  bool isNear(int cell) const {
    const float kept = kept_[static_cast<std::size_t>(cell)];
    if (kept != 0) return kept < 0;
    return nearRange_ > distanceOfCell(cell);
  }
  DistanceWeight of(int cell) {
    const float kept = kept_[static_cast<std::size_t>(cell)];
    if (kept == 0) return workOut(cell);
    return {kept < 0, numeric::ExactReal::ofExact(kept < 0 ? -kept : kept)};
  }

 private:
  DistanceWeight workOut(int cell);
  void keep(int cell, bool near, double weight);

  // Each weight as the float that holds it exactly (every weight of a battle's ranges), negative
  // for a near one; 0 where it is not worked out (or cannot be kept so). Four bytes a cell, so
  // that the table stays in the caches beside the bearings.
  std::vector<float> kept_;
  numeric::Single nearRange_;
  numeric::Single nearFactor_;
  double nearFactorValue_ = 0;
  bool quickNearFactor_ = false;  // whether its quotients may come from the double's
};

}  // namespace zod::battle
