#pragma once
// The rowing chance of a movement step: a draw against the share of the full crew that pulls,
// in single precision.

#include "common/numeric/single.h"

namespace zod::battle {

// Whether `draw` is at most the single-precision quotient pulling / full (pulling < full), that
// quotient asked of `quotient` only where the exact share cannot tell. For 1 <= pulling the
// format's quotient lies within a unit of its last place of the exact share, below 2^-22 of it,
// so a draw further than 2^-20 of the share from it compares with both alike; for fewer (a crew
// below its floor) the quotient decides.
template <typename Quotient>
bool drawAtMostShare(float draw, int pulling, int full, Quotient quotient) {
  if (pulling >= 1) {
    const double share = static_cast<double>(pulling) / full;
    const double margin = share * 0x1p-20;
    if (draw < share - margin) return true;
    if (draw > share + margin) return false;
  }
  return !(numeric::Single::fromFloat(draw) > quotient());
}

}  // namespace zod::battle
