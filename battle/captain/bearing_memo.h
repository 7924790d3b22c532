#pragma once
// What the weighing needs of a bearing, by the two coordinate differences it depends on alone:
// ships move a little each turn, so the same differences come again and again, within a battle
// and from one battle to the next.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/captain/geometry.h"
#include "common/numeric/single.h"
#include "common/numeric/single_sums.h"

namespace zod::battle {

// The headings either side of a bearing and the share of each.
struct BearingSplit {
  // Held as floats, whose doubles the weighing needs: a bearing's shares are 0 or at least
  // 2^-24 (the last place of a fraction of an angle below 8, or an angle from differences below
  // 2^16 in size), which a float holds exactly.
  numeric::UnitShare fraction;      // the share of heading + 1
  numeric::UnitShare restFraction;  // the share of heading
  std::int8_t heading = 0;          // 1..6; 0 in a slot not yet filled

  static BearingSplit of(const Bearing& b) {
    return {numeric::UnitShare(b.fraction), numeric::UnitShare(b.restFraction),
            static_cast<std::int8_t>(b.heading)};
  }
  static BearingSplit of(const BearingShares& b) {
    return {numeric::UnitShare::ofFloat(b.fraction), numeric::UnitShare::ofFloat(b.restFraction),
            static_cast<std::int8_t>(b.heading)};
  }
  int nextHeading() const { return heading == 6 ? 1 : heading + 1; }
};

// Two slots for each pair of low bits of the two differences (one bit fewer of the second), so
// that all differences up to half the table's width either way have slots of their own and two
// far pairs that share low bits may be kept at once; each slot keeps the differences it was worked
// out from, so it never answers for others.
class BearingMemo {
 public:
  // The size a runner of many battles lends: every difference up to 128 either way, in a megabyte.
  static constexpr int kLentBits = 8;
  explicit BearingMemo(int bitsPerDifference = kLentBits)
      : bits_(bitsPerDifference), mask_((std::uint32_t{1} << bitsPerDifference) - 1) {}

  template <typename Compute>
  BearingSplit get(int dx, int dy, Compute&& compute) {
    return get(locate(dx, dy), dx, dy, compute);
  }

  // The place of these differences, which starts coming from memory at once, for a get soon
  // after: the weighing names all its pairs first, so that their slots arrive together, not one
  // after another.
  std::size_t locate(int dx, int dy) {
    // Made at first use, since a battle lent another memo never uses its own.
    if (sets_.empty()) sets_.resize(std::size_t{1} << (2 * bits_ - 1));
    const std::size_t set = setOf(dx, dy);
    __builtin_prefetch(&sets_[set]);
    return set;
  }
  // get, for differences whose place has been located.
  template <typename Compute>
  BearingSplit get(std::size_t located, int dx, int dy, Compute&& compute) {
    if (!fits(dx) || !fits(dy)) return BearingSplit::of(compute());
    const std::uint32_t differences = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dx))
                                          << 16 |
                                      static_cast<std::uint16_t>(dy);
    std::array<Slot, 2>& slots = sets_[located].slots;
    if (slots[0].holds(differences)) return slots[0].split;
    if (slots[1].holds(differences)) return slots[1].split;
    // A new split takes the place of the one made before the other.
    slots[1] = slots[0];
    slots[0] = {differences, BearingSplit::of(compute())};
    return slots[0].split;
  }

 private:
  std::size_t setOf(int dx, int dy) const {
    return (static_cast<std::uint32_t>(dx) & mask_) << (bits_ - 1) |
           (static_cast<std::uint32_t>(dy) & mask_ >> 1);
  }
  static bool fits(int d) {
    return d >= std::numeric_limits<std::int16_t>::min() &&
           d <= std::numeric_limits<std::int16_t>::max();
  }

  struct Slot {
    std::uint32_t differences = 0;
    BearingSplit split;
    bool holds(std::uint32_t d) const { return split.heading != 0 && differences == d; }
  };
  // Both slots of a set within one cache line.
  struct alignas(2 * sizeof(Slot)) Set {
    std::array<Slot, 2> slots;
  };
  int bits_;
  std::uint32_t mask_;  // the low bits_ bits
  std::vector<Set> sets_;
};

}  // namespace zod::battle
