#pragma once
// The screen offsets along each heading that every unit step of every ship needs. A probe point is
// a position plus the sine or cosine of the record's heading angle times a probe distance, in
// single precision, rounded to an integer: for one heading and one side's ship size that depends
// on the position alone. So the products are worked out once, and each rounded point once per
// position on and around the map, and kept with the angle and size they came from, so that a
// changed record is never answered from an old value. Most products lie far enough from a half
// that the rounded point is the position plus one whole number wherever on the map it lies;
// those points need neither the table nor a single-precision sum.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/numeric/single.h"
#include "common/record/battle_record.h"

namespace zod::battle {

// A heading kept inside 1..6 for indexing (an unchecked value counts as 1).
constexpr std::size_t headingIndex(int heading) {
  return heading >= 1 && heading <= 6 ? static_cast<std::size_t>(heading) : 1;
}

// The points ahead of one x coordinate s along a heading.
struct AheadX {
  std::int16_t step = 0;   // s + 2 cos: one unit step
  std::int16_t reach = 0;  // s + reach cos: the bow probe and the stern lead
};
// The same for a y coordinate.
struct AheadY {
  std::int16_t step = 0;   // s - 2 sin
  std::int16_t reach = 0;  // s - reach sin: the stern lead
  std::int16_t bow = 0;    // s - reach sin, 4 lower for headings 5 and 6: the bow probe
};

// The offsets of one heading for one reach.
class HeadingOffsets {
 public:
  HeadingOffsets() = default;
  HeadingOffsets(numeric::Single angle, int heading, int reach);

  // The points ahead of coordinate `from`, each rounded to the nearest integer. Where every point
  // ahead on an axis adds one whole number to every kept coordinate they are worked out at once;
  // the rest are kept in a table.
  AheadX aheadX(int from) {
    if (uniformX_ && isKept(from)) return computeX<kAllAddDelta>(from);
    return kept(keptX_.data(), outsideX_, from, [this, from] { return workedOutX(from); });
  }
  AheadY aheadY(int from) {
    if (uniformY_ && isKept(from)) return computeY<kAllAddDelta>(from);
    return kept(keptY_.data(), outsideY_, from, [this, from] { return workedOutY(from); });
  }

  // Whether a unit step from every kept coordinate adds one and the same whole number, in x and
  // in y: then where a chain of steps goes is known without waiting on each step's answer.
  bool stepsUniformly() const { return stepX_.uniform && stepY_.uniform; }
  int uniformStepX() const { return stepX_.delta; }
  int uniformStepY() const { return stepY_.delta; }
  static constexpr bool isKept(int from) {
    return static_cast<unsigned>(from - kFirstKept) < kKeptCount;
  }

 private:
  // The positions whose results are kept: a screen point of a ship anywhere on a map of up to
  // about 1000 by 1000 with the view anywhere on it, and a margin around that.
  static constexpr int kFirstKept = -1088;
  static constexpr unsigned kKeptCount = 2240;
  static constexpr std::int16_t kUnknown = std::numeric_limits<std::int16_t>::min();

  // table[from - kFirstKept], worked out the first time; a point whose step happens to be the
  // marker is simply worked out again each time. A point outside the table is worked out into
  // `outside`.
  template <typename Ahead, typename Compute>
  const Ahead& kept(Ahead* table, Ahead& outside, int from, Compute compute) const {
    const auto i = static_cast<unsigned>(from - kFirstKept);
    if (i >= keptCount_) return outside = compute();
    Ahead& known = table[i];
    if (known.step == kUnknown) known = compute();
    return known;
  }

  // What is added to the coordinate, and the whole number its rounded sum with every kept
  // coordinate exceeds the coordinate by, when there is one.
  struct Addend {
    numeric::Single value;
    bool uniform = false;
    int delta = 0;
  };
  static Addend addend(numeric::Single value);

  // Whether the rounded sum of a coordinate and the addend is the coordinate plus its delta.
  static bool addsDelta(int from, const Addend& a) { return a.uniform && isKept(from); }
  // The points ahead worked out; with kAllAddDelta the caller knows that every addend of the
  // axis adds its delta to `from`, so that nothing is tested again. A sum is an int (within 16
  // bits), and is stored in 16 bits only with the points: narrowed first, it costs instructions.
  static constexpr bool kAllAddDelta = true;
  template <bool allAddDelta = false>
  static int sum(int from, const Addend& a) {
    if (allAddDelta || addsDelta(from, a)) return from + a.delta;
    return roundedSum(from, a.value);
  }
  static std::int16_t roundedSum(int from, numeric::Single value);
  template <bool allAddDelta = false>
  AheadX computeX(int from) const {
    return {static_cast<std::int16_t>(sum<allAddDelta>(from, stepX_)),
            static_cast<std::int16_t>(sum<allAddDelta>(from, reachX_))};
  }
  template <bool allAddDelta = false>
  AheadY computeY(int from) const {
    if (!allAddDelta && !addsDelta(from, reachY_)) return computeYReachedBySum(from);
    const int reached = from + reachY_.delta;
    return {static_cast<std::int16_t>(sum<allAddDelta>(from, stepY_)),
            static_cast<std::int16_t>(reached),
            static_cast<std::int16_t>(lowered_ ? reached + 4 : reached)};
  }
  // computeY where the point reached is not the coordinate plus a whole number: the bow 4 lower
  // is then rounded from its own sum.
  AheadY computeYReachedBySum(int from) const;
  // computeX and computeY out of line, for the table's first look at a coordinate.
  AheadX workedOutX(int from) const;
  AheadY workedOutY(int from) const;

  Addend stepX_, stepY_, reachX_, reachY_;  // 2 cos, -2 sin, reach cos, -reach sin
  bool lowered_ = false;                    // headings 5 and 6: the bow drawn lower
  bool uniformX_ = false;                   // both addends in x uniform
  bool uniformY_ = false;                   // the same in y
  std::vector<AheadX> keptX_;
  std::vector<AheadY> keptY_;
  AheadX outsideX_;
  AheadY outsideY_;
  unsigned keptCount_ = 0;  // kKeptCount once the tables are made
};

class HeadingSteps {
 public:
  // The offsets of heading (1..6, another value counts as 1) for a ship of side (1 or 2) whose
  // probes reach `reach` ahead.
  // Inline: every move asks, and almost always finds them.
  HeadingOffsets& of(const record::BattleRecord& rec, int side, int heading, int reach) {
    const std::size_t h = headingIndex(heading);
    const auto angleBits = std::bit_cast<std::uint32_t>(rec.headingAngle[h]);
    // Sides whose ships have one size share their offsets.
    for (Entry& e : entry_[h]) {
      if (e.known && e.angleBits == angleBits && e.reach == reach) return e.offsets;
    }
    return make(rec, side, h, reach);
  }

 private:
  struct Entry {
    bool known = false;
    std::uint32_t angleBits = 0;  // the record's angle, as stored
    int reach = 0;
    HeadingOffsets offsets;
  };
  HeadingOffsets& make(const record::BattleRecord& rec, int side, std::size_t h, int reach);

  std::array<std::array<Entry, 2>, record::kHeadings> entry_{};  // [heading][side - 1]
};

}  // namespace zod::battle
