#pragma once
// What the weighing needs of a bearing, by the two coordinate differences it depends on alone:
// ships move a little each turn, so the same differences come again and again, within a battle
// and from one battle to the next.

#include <algorithm>
#include <atomic>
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
//
// The threads of one runner may share a table. A slot is two words, each with the differences'
// other bits beside its half of the answer, stored and read whole: an answer depends on the
// differences alone, so two halves that name the same differences belong together, whichever
// thread wrote them and when.
class BearingMemo {
 public:
  // The size a runner of many battles lends: every difference up to 128 either way, in a megabyte.
  static constexpr int kLentBits = 8;
  explicit BearingMemo(int bitsPerDifference = kLentBits)
      : bits_(std::clamp(bitsPerDifference, 4, 15)), slots_(std::size_t{1} << (2 * bits_)) {}

  template <typename Compute>
  BearingSplit get(int dx, int dy, Compute&& compute) {
    if (!fits(dx) || !fits(dy)) return BearingSplit::of(compute());
    const std::uint64_t tag = tagOf(dx, dy);
    Slot& slot = slots_[slotOf(dx, dy)];
    const std::uint64_t first = slot.first.load(std::memory_order_relaxed);
    const std::uint64_t second = slot.second.load(std::memory_order_relaxed);
    const auto heading = static_cast<std::int8_t>(first >> kHeadingShift & 7);
    if (heading != 0 && first >> kFirstTagShift == tag && (second & kSecondKnown) != 0 &&
        second >> kSecondTagShift == tag) {
      return {numeric::Single::fromBits(static_cast<std::uint32_t>(first)),
              numeric::Single::fromBits(static_cast<std::uint32_t>(second)), heading};
    }
    const BearingSplit split = BearingSplit::of(compute());
    slot.first.store(tag << kFirstTagShift |
                         static_cast<std::uint64_t>(split.heading) << kHeadingShift |
                         split.fraction.bits(),
                     std::memory_order_relaxed);
    slot.second.store(tag << kSecondTagShift | kSecondKnown | split.restFraction.bits(),
                      std::memory_order_relaxed);
    return split;
  }

  // Starts fetching the slot of these differences from memory, for a get soon after: the weighing
  // names all its pairs first, so that their slots arrive together, not one after another.
  void prefetch(int dx, int dy) const { __builtin_prefetch(&slots_[slotOf(dx, dy)]); }

 private:
  // The first word: the other bits of the differences, the heading (0 not yet filled) and the
  // fraction; the second: the other bits, a filled mark and the rest fraction. The other bits are
  // at most 2 * (16 - 4), so each word holds its 32-bit real beside them.
  static constexpr int kHeadingShift = 32;
  static constexpr int kFirstTagShift = 35;
  static constexpr std::uint64_t kSecondKnown = std::uint64_t{1} << 32;
  static constexpr int kSecondTagShift = 33;

  std::size_t slotOf(int dx, int dy) const {
    const std::uint32_t mask = (std::uint32_t{1} << bits_) - 1;
    return (static_cast<std::uint32_t>(dx) & mask) << bits_ |
           (static_cast<std::uint32_t>(dy) & mask);
  }
  std::uint64_t tagOf(int dx, int dy) const {
    const std::uint32_t high = static_cast<std::uint16_t>(dx) >> bits_;
    return std::uint64_t{high} << (16 - bits_) | (static_cast<std::uint16_t>(dy) >> bits_);
  }
  static bool fits(int d) {
    return d >= std::numeric_limits<std::int16_t>::min() &&
           d <= std::numeric_limits<std::int16_t>::max();
  }

  struct Slot {
    std::atomic<std::uint64_t> first{0};
    std::atomic<std::uint64_t> second{0};
  };
  int bits_;
  std::vector<Slot> slots_;
};

}  // namespace zod::battle
