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
  const numeric::ExactReal weight(near ? nearFactor_ / (distance + 0.5_sg) : 7000.0_sg / distance);
  // Kept where the float holds the weight exactly: its double then comes back as it was.
  const auto kept = static_cast<float>(weight.exact());
  if (weight.exact() > 0 && double{kept} == weight.exact()) {
    kept_[static_cast<std::size_t>(cell)] = near ? -kept : kept;
  }
  return {near, weight};
}

}  // namespace zod::battle
