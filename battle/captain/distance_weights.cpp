#include "battle/captain/distance_weights.h"

#include <cstddef>

#include "battle/captain/geometry.h"

namespace zod::battle {

using numeric::Single;
using namespace numeric::literals;

namespace {
constexpr std::size_t kCells = kDistanceCells + 1;  // the far cell too
}  // namespace

Single DistanceWeights::workOutNearScale(Single nearFactor, int cell) {
  // The factor follows from the speed of play; another starts the scales afresh.
  if (nearScales_.empty() || nearFactor != nearFactor_) {
    nearScales_.assign(kCells, Single());
    nearFactor_ = nearFactor;
  }
  Single& scale = nearScales_[static_cast<std::size_t>(cell)];
  if (scale.isZero()) scale = nearFactor / (distanceOfCell(cell) + 0.5_sg);
  return scale;
}

Single DistanceWeights::workOutFarPull(int cell) {
  if (farPulls_.empty()) farPulls_.assign(kCells, Single());
  Single& pull = farPulls_[static_cast<std::size_t>(cell)];
  if (pull.isZero()) pull = 7000.0_sg / distanceOfCell(cell);
  return pull;
}

}  // namespace zod::battle
