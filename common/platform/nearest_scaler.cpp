#include "common/platform/nearest_scaler.h"

#include <algorithm>
#include <cstring>

namespace zod::platform {
namespace {

// The span of the copy's columns (or rows) that show the picture's from..to-1: [first, end).
struct Span {
  int first;
  int end;
};

Span spanShowing(const std::vector<int>& map, int from, int to) {
  // The map never goes back, so the span is found by halving, not by a look at every entry (a
  // blink of the cursor would look at every column and row of the window).
  const auto first = std::lower_bound(map.begin(), map.end(), from);
  const auto end = std::lower_bound(first, map.end(), to);
  return Span{static_cast<int>(first - map.begin()), static_cast<int>(end - map.begin())};
}

}  // namespace

PixelRect pictureArea(int w, int h, bool integerScaling, int base_w, int base_h) {
  int pw = 0;
  int ph = 0;
  if (integerScaling) {
    const int n = std::max(1, std::min(w / base_w, h / base_h));
    pw = n * base_w;
    ph = n * base_h;
  } else if (static_cast<long long>(w) * base_h > static_cast<long long>(h) * base_w) {
    ph = h;
    pw = static_cast<int>(static_cast<long long>(h) * base_w / base_h);
  } else {
    pw = w;
    ph = static_cast<int>(static_cast<long long>(w) * base_h / base_w);
  }
  return PixelRect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

std::array<PixelRect, 4> barsAround(int w, int h, PixelRect dest) {
  return {PixelRect{0, 0, w, dest.y}, PixelRect{0, dest.y + dest.h, w, h - dest.y - dest.h},
          PixelRect{0, dest.y, dest.x, dest.h},
          PixelRect{dest.x + dest.w, dest.y, w - dest.x - dest.w, dest.h}};
}

PixelRect drawScaled(const Frame& frame, PixelRect area, const ScaleMap& map, PixelRect dest,
                     void* pixels, int pitch) {
  if (map.column.size() != static_cast<std::size_t>(dest.w) ||
      map.row.size() != static_cast<std::size_t>(dest.h)) {
    return {};
  }
  const Span columns = spanShowing(map.column, area.x, area.x + area.w);
  const Span rows = spanShowing(map.row, area.y, area.y + area.h);
  if (columns.first >= columns.end || rows.first >= rows.end) return {};
  auto* out = static_cast<std::uint8_t*>(pixels);
  const auto rowBytes = static_cast<std::size_t>(columns.end - columns.first) * 4;
  const std::uint32_t* previous = nullptr;
  int previousSource = -1;
  for (int dy = rows.first; dy < rows.end; ++dy) {
    auto* target =
        reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(dest.y + dy) * pitch) +
        dest.x + columns.first;
    const int source = map.row[static_cast<std::size_t>(dy)];
    if (source == previousSource) {
      std::memcpy(target, previous, rowBytes);  // the same row of the picture again
      continue;
    }
    const std::uint32_t* line =
        frame.pixels.data() + static_cast<std::size_t>(source) * frame.width;
    for (int dx = columns.first; dx < columns.end; ++dx) {
      target[dx - columns.first] = line[map.column[static_cast<std::size_t>(dx)]];
    }
    previous = target;
    previousSource = source;
  }
  return PixelRect{dest.x + columns.first, dest.y + rows.first, columns.end - columns.first,
                   rows.end - rows.first};
}

}  // namespace zod::platform
