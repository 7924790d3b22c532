#pragma once
// The captain's weights that depend on a ship's distance alone, kept by the cell of the distance
// table that distance came from, so that each is divided out once and not once a pair and turn.
// They are kept with the near range and factor they came from, so that a runner of many battles
// may lend one set to all of them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/numeric/single.h"
#include "common/numeric/single_sums.h"

namespace zod::battle {

// How a ship at one distance counts.
struct DistanceWeight {
  bool near = false;  // within the near range: the distance below it
  // nearFactor / (distance + 0.5) for a ship near by, 7000 / distance for an enemy further off.
  numeric::ExactReal weight;
};

class DistanceWeights {
 public:
  // The weights for this near range and factor, which follow from the speed of play; another
  // range or factor starts them afresh.
  DistanceWeights& forRanges(numeric::Single nearRange, numeric::Single nearFactor);

  DistanceWeight of(int cell) {
    const Kept kept = kept_[static_cast<std::size_t>(cell)];
    if (kept.reach != Reach::Unknown) {
      numeric::ExactReal weight;
      weight.real = kept.weight;
      weight.exact = kept.exactWeight;
      return {kept.reach == Reach::Near, weight};
    }
    return workOut(cell);
  }

 private:
  enum class Reach : std::uint8_t { Unknown, Near, Far };
  // The weight's double as the float that holds it exactly (which every weight of a battle's
  // ranges does): a float's double is one instruction, and the whole is half the size.
  struct Kept {
    numeric::Single weight;
    float exactWeight = 0;
    Reach reach = Reach::Unknown;
  };
  DistanceWeight workOut(int cell);

  // Made at first use, since a battle lent another set never uses its own.
  std::vector<Kept> kept_;
  numeric::Single nearRange_;
  numeric::Single nearFactor_;
};

}  // namespace zod::battle
