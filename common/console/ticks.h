#pragma once
// The game clock's ticks in the platform clock's microseconds.

#include <cstdint>

#include "common/console/music.h"

namespace zod::console {

inline constexpr double kMicrosPerTick = 1e6 / kTicksPerSecond;

// Rounded to the nearest microsecond; nothing below zero, and capped far beyond any run.
inline std::int64_t ticksToMicros(double ticks) {
  if (!(ticks > 0)) return 0;
  const double us = ticks * kMicrosPerTick;
  if (us > 1e15) return static_cast<std::int64_t>(1e15);
  return static_cast<std::int64_t>(us + 0.5);
}

}  // namespace zod::console
