#include "battle/captain/distance_weights.h"

#include <cstddef>

#include "battle/captain/geometry.h"

namespace zod::battle {

using numeric::Single;
using namespace numeric::literals;

namespace {
constexpr std::size_t kCells = kDistanceCells + 1;  // the far cell too

// The near factors whose quotients by the cells' divisors are taken from the double's quotient:
// the whole ones up to this (the speeds of play give 30 to 50), which the committed test tries
// against every cell; any other is divided step by step.
constexpr int kLargestQuickFactor = 500;

bool isQuickFactor(Single factor) {
  const double value = factor.toDouble();
  return value >= 0 && value <= kLargestQuickFactor && value == static_cast<int>(value);
}

// dividend / divisor as the steps give it, from the double's quotient where that rounds alike.
float quotientOf(Single dividend, double dividendValue, float divisor) {
  const double exact = dividendValue / divisor;
  return roundsLikeTheSteps(exact) ? static_cast<float>(exact)
                                   : (dividend / Single::fromFloat(divisor)).toFloat();
}
}  // namespace

DistanceWeights& DistanceWeights::forRanges(Single nearRange, Single nearFactor) {
  if (kept_.empty() || nearRange != nearRange_ || nearFactor != nearFactor_) {
    kept_.assign(kCells, 0.0F);
    nearRange_ = nearRange;
    nearFactor_ = nearFactor;
    nearFactorValue_ = nearFactor.toDouble();
    quickNearFactor_ = isQuickFactor(nearFactor);
  }
  return *this;
}

DistanceWeight DistanceWeights::workOut(int cell) {
  const Single distance = distanceOfCell(cell);
  const bool near = nearRange_ > distance;
  if (near && !quickNearFactor_) {
    const numeric::ExactReal weight(nearFactor_ / (distance + 0.5_sg));
    keep(cell, near, weight.exact());
    return {near, weight};
  }
  // Lining a half up with a distance loses no bits, so the steps round their sum as the float's
  // addition does.
  const float value = distance.toFloat();
  const float weight = near ? quotientOf(nearFactor_, nearFactorValue_, value + 0.5F)
                            : quotientOf(7000.0_sg, 7000.0, value);
  keep(cell, near, weight);
  return {near, numeric::ExactReal::ofExact(weight)};
}

void DistanceWeights::keep(int cell, bool near, double weight) {
  // Where the float holds the weight exactly its double comes back as it was; a weight of 0 would
  // read as one not yet worked out.
  const auto kept = static_cast<float>(weight);
  if (weight > 0 && double{kept} == weight) {
    kept_[static_cast<std::size_t>(cell)] = near ? -kept : kept;
  }
}

}  // namespace zod::battle
