#pragma once
// The single-precision offsets along each heading that every unit step of every ship needs: the
// sine and cosine of the record's heading angle and their multiples by the probe distances. They
// depend only on the angle and on the side's ship size, so they are worked out once and kept,
// each with the angle and size it came from so that a changed record is never answered from an
// old value.

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/numeric/single.h"
#include "common/record/battle_record.h"

namespace zod::battle {

// A heading kept inside 1..6 for indexing (an unchecked value counts as 1).
constexpr std::size_t headingIndex(int heading) {
  return heading >= 1 && heading <= 6 ? static_cast<std::size_t>(heading) : 1;
}

struct HeadingStep {
  numeric::Single cos;
  numeric::Single sin;
  numeric::Single twoCos;    // 2 * cos: the unit step
  numeric::Single twoSin;    // 2 * sin
  numeric::Single reachCos;  // reach * cos: the bow probe and the stern lead
  numeric::Single reachSin;  // reach * sin
};

class HeadingSteps {
 public:
  // The offsets of heading (1..6, another value counts as 1) for a ship of side (1 or 2) whose
  // probes reach `reach` ahead.
  const HeadingStep& of(const record::BattleRecord& rec, int side, int heading, int reach);

 private:
  struct Entry {
    bool known = false;
    std::uint32_t angleBits = 0;  // the record's angle, as stored
    int reach = 0;
    HeadingStep step;
  };
  std::array<std::array<Entry, record::kHeadings>, record::kSides> entry_{};
};

}  // namespace zod::battle
