#pragma once
// The one defined way to store a wide result into a 16-bit field, and the one real-to-integer
// conversion. Record fields stay 16-bit; arithmetic that may leave that range is done wide and
// then saturated here, never wrapped.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "common/numeric/single.h"

namespace zod::numeric {

// The value clamped into -32768..32767, in the argument's own width (an int is not widened).
template <std::signed_integral T>
constexpr std::int16_t saturate16(T v) {
  constexpr T lo = std::numeric_limits<std::int16_t>::min();
  constexpr T hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(v < lo ? lo : v > hi ? hi : v);
}

namespace detail {
// A whole-valued real as an int, clamped into int's range; NaN gives 0.
inline int clampWholeToInt(double whole) {
  if (std::isnan(whole)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (whole <= lo) return std::numeric_limits<int>::min();
  if (whole >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}
}  // namespace detail

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3); clamped into int's range.
inline int roundToInt(double v) {
  return detail::clampWholeToInt(std::round(v));
}

// Nearest integer as a 16-bit value, saturated.
inline std::int16_t roundTo16(double v) {
  return saturate16(roundToInt(v));
}

// The interpreter's real stored into a 16-bit field: nearest, saturated.
constexpr std::int16_t roundTo16(Single v) {
  return saturate16(v.toInt());
}

// Largest integer not above v; only where the rules ask for floor.
inline int floorToInt(double v) {
  return detail::clampWholeToInt(std::floor(v));
}

}  // namespace zod::numeric
