#pragma once
// What the weighing needs of a bearing, by the two coordinate differences it depends on alone:
// ships move a little each turn, so the same differences come again and again, within a battle
// and from one battle to the next.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "battle/captain/geometry.h"
#include "common/numeric/single.h"

namespace zod::battle {

// The headings either side of a bearing and the share of each.
struct BearingSplit {
  numeric::Single fraction;      // the share of heading + 1
  numeric::Single restFraction;  // the share of heading
  std::int8_t heading = 0;       // 1..6; 0 in a slot not yet filled

  static BearingSplit of(const Bearing& b) {
    return {b.fraction, b.restFraction, static_cast<std::int8_t>(b.heading)};
  }
  int nextHeading() const { return heading == 6 ? 1 : heading + 1; }
};

// One slot for each pair of low bits of the two differences, so that all differences up to half
// the table's width either way have slots of their own; each slot keeps the differences it was
// worked out from, so it never answers for others.
class BearingMemo {
 public:
  // The size a runner of many battles lends: every difference up to 128 either way, in a megabyte.
  static constexpr int kLentBits = 8;
  explicit BearingMemo(int bitsPerDifference = kLentBits)
      : bits_(bitsPerDifference),
        mask_((std::uint32_t{1} << bitsPerDifference) - 1),
        slots_(std::size_t{1} << (2 * bitsPerDifference)) {}

  template <typename Compute>
  BearingSplit get(int dx, int dy, Compute&& compute) {
    return get(slotOf(dx, dy), dx, dy, compute);
  }

  // The slot of these differences, which starts coming from memory at once, for a get soon after:
  // the weighing names all its pairs first, so that their slots arrive together, not one after
  // another.
  std::size_t locate(int dx, int dy) const {
    const std::size_t slot = slotOf(dx, dy);
    __builtin_prefetch(&slots_[slot]);
    return slot;
  }
  // get, for differences whose slot has been located.
  template <typename Compute>
  BearingSplit get(std::size_t located, int dx, int dy, Compute&& compute) {
    if (!fits(dx) || !fits(dy)) return BearingSplit::of(compute());
    const std::uint32_t differences = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dx))
                                          << 16 |
                                      static_cast<std::uint16_t>(dy);
    Slot& slot = slots_[located];
    if (slot.split.heading == 0 || slot.differences != differences) {
      slot = {differences, BearingSplit::of(compute())};
    }
    return slot.split;
  }

 private:
  std::size_t slotOf(int dx, int dy) const {
    return (static_cast<std::uint32_t>(dx) & mask_) << bits_ |
           (static_cast<std::uint32_t>(dy) & mask_);
  }
  static bool fits(int d) {
    return d >= std::numeric_limits<std::int16_t>::min() &&
           d <= std::numeric_limits<std::int16_t>::max();
  }

  struct Slot {
    std::uint32_t differences = 0;
    BearingSplit split;
  };
  int bits_;
  std::uint32_t mask_;  // the low bits_ bits
  std::vector<Slot> slots_;
};

}  // namespace zod::battle
