/*
 * Compares two pictures row by row, copies the differing pixels into the one on show and returns
 * rectangles around them. The shown frame carries the state between calls, so a change is reported
 * once and the caller must draw it then.
 */
#include "common/platform/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace zod::platform {
namespace {

// More areas than this cost more requests to the display than drawing the space between them.
constexpr std::size_t kMaxAreas = 8;

}  // namespace

std::vector<PixelRect> takeChanges(Frame& shown, const Frame& next) {
  return takeChanges(shown, next, PixelRect{0, 0, next.width, next.height});
}

std::vector<PixelRect> takeChanges(Frame& shown, const Frame& next, const PixelRect& within) {
  if (shown.width != next.width || shown.height != next.height ||
      shown.pixels.size() != next.pixels.size()) {
    shown = next;
    return {PixelRect{0, 0, next.width, next.height}};
  }
  std::vector<PixelRect> areas;
  const int top = std::max(within.y, 0);
  const int bottom = std::min(within.y + within.h, next.height);
  const auto begin = static_cast<std::size_t>(std::max(within.x, 0));
  const auto end = static_cast<std::size_t>(std::max(std::min(within.x + within.w, next.width), 0));
  if (begin >= end) return areas;
  const auto width = static_cast<std::size_t>(next.width);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* to = shown.pixels.data() + static_cast<std::size_t>(y) * width;
    const std::uint32_t* from = next.pixels.data() + static_cast<std::size_t>(y) * width;
    // Also guards the two scans below, which have no bounds check and stop only because this row
    // holds a difference.
    if (std::memcmp(to + begin, from + begin, (end - begin) * sizeof(std::uint32_t)) == 0) continue;
    std::size_t first = begin;
    while (to[first] == from[first]) ++first;
    std::size_t last = end - 1;
    while (to[last] == from[last]) --last;
    std::copy(from + first, from + last + 1, to + first);
    const int changedLeft = static_cast<int>(first);
    const int changedRight = static_cast<int>(last) + 1;
    PixelRect* band = areas.empty() ? nullptr : &areas.back();
    // Row 5 changed in columns 10 to 12 and row 6 in 8 to 10 give one band: x 8, y 5, w 5, h 2.
    if (band != nullptr && band->y + band->h == y) {
      const int bandRight = std::max(band->x + band->w, changedRight);
      band->x = std::min(band->x, changedLeft);
      band->w = bandRight - band->x;
      ++band->h;
    } else {
      areas.push_back(PixelRect{changedLeft, y, changedRight - changedLeft, 1});
    }
  }
  // Bands were added from top to bottom, so the first and last give the height; only left and
  // right need a search.
  if (areas.size() > kMaxAreas) {
    PixelRect all = areas.front();
    int right = all.x + all.w;
    for (const PixelRect& a : areas) {
      all.x = std::min(all.x, a.x);
      right = std::max(right, a.x + a.w);
    }
    all.w = right - all.x;
    all.h = areas.back().y + areas.back().h - all.y;
    areas.assign(1, all);
  }
  return areas;
}

}  // namespace zod::platform
