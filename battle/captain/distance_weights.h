#pragma once
// The captain's weights that depend on a ship's distance alone, kept by the cell of the distance
// table that distance came from, so that each is divided out once and not once a pair and turn.
// They are kept with the near factor they came from, so that a runner of many battles may lend
// one set to all of them.

#include <cstddef>
#include <vector>

#include "common/numeric/single.h"

namespace zod::battle {

class DistanceWeights {
 public:
  // nearFactor / (distance + 0.5): how much a ship within the near range counts.
  numeric::Single nearScale(numeric::Single nearFactor, int cell) {
    if (nearFactor == nearFactor_ && !nearScales_.empty()) {
      const numeric::Single kept = nearScales_[static_cast<std::size_t>(cell)];
      if (!kept.isZero()) return kept;
    }
    return workOutNearScale(nearFactor, cell);
  }
  // 7000 / distance: how much an enemy further off pulls.
  numeric::Single farPull(int cell) {
    if (!farPulls_.empty()) {
      const numeric::Single kept = farPulls_[static_cast<std::size_t>(cell)];
      if (!kept.isZero()) return kept;
    }
    return workOutFarPull(cell);
  }

 private:
  numeric::Single workOutNearScale(numeric::Single nearFactor, int cell);
  numeric::Single workOutFarPull(int cell);

  // A value of 0 is not yet worked out (or is 0, and is worked out again). Made at first use,
  // since a battle lent another set never uses its own.
  std::vector<numeric::Single> nearScales_;
  std::vector<numeric::Single> farPulls_;
  numeric::Single nearFactor_;
};

}  // namespace zod::battle
