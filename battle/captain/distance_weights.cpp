#include "battle/captain/distance_weights.h"

#include <cstddef>

#include "battle/captain/geometry.h"

namespace zod::battle {

using numeric::Single;
using namespace numeric::literals;

namespace {
constexpr std::size_t kCells = kDistanceCells + 1;  // the far cell too
}  // namespace

DistanceWeights& DistanceWeights::forRanges(Single nearRange, Single nearFactor) {
  if (kept_.empty() || nearRange != nearRange_ || nearFactor != nearFactor_) {
    kept_.assign(kCells, 0.0F);
    nearRange_ = nearRange;
    nearFactor_ = nearFactor;
  }
  return *this;
}

DistanceWeight DistanceWeights::workOut(int cell) {
  const Single distance = distanceOfCell(cell);
  const bool near = nearRange_ > distance;
  const Single weight = near ? nearFactor_ / (distance + 0.5_sg) : 7000.0_sg / distance;
  if (weight > Single() && Single::fromFloat(weight.toFloat()) == weight) {
    kept_[static_cast<std::size_t>(cell)] = near ? -weight.toFloat() : weight.toFloat();
  }
  return {near, numeric::ExactReal(weight)};
}

}  // namespace zod::battle
