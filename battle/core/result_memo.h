#pragma once
// A small store of the results of a pure computation by its operands, for values the battle works
// out again and again from the same operands (a ship's bearing to a ship that has not moved, a
// crew's share of its full complement). Each slot keeps the whole key it was worked out from, so
// it never answers for other operands; a new key takes the slot over.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zod::battle {

template <typename Value, std::size_t Slots>
class ResultMemo {
  static_assert((Slots & (Slots - 1)) == 0, "a power of two");

 public:
  template <typename Compute>
  Value get(std::uint64_t key, Compute&& compute) {
    Slot& slot = slots_[spread(key) & (Slots - 1)];
    if (!slot.known || slot.key != key) slot = {true, key, compute()};
    return slot.value;
  }

 private:
  // Nearby keys (small differences of coordinates) go to different slots.
  static std::size_t spread(std::uint64_t key) {
    key ^= key >> 31;
    key *= 0xBF58476D1CE4E5B9u;
    key ^= key >> 29;
    return static_cast<std::size_t>(key);
  }

  struct Slot {
    bool known = false;
    std::uint64_t key = 0;
    Value value{};
  };
  std::array<Slot, Slots> slots_{};
};

// Two 32-bit operands as one key.
constexpr std::uint64_t memoKey(std::uint32_t a, std::uint32_t b) {
  return std::uint64_t{a} << 32 | b;
}

}  // namespace zod::battle
