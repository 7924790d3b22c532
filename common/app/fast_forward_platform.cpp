#include "common/app/fast_forward_platform.h"

namespace zod::app {

void FastForwardPlatform::setFast(bool fast) {
  if (fast == fast_) return;
  if (fast) {
    virtual_us_ = nowMicros();
  } else {
    offset_us_ = virtual_us_ - live_.nowMicros();  // the clock never runs backwards
  }
  fast_ = fast;
}

void FastForwardPlatform::present(const platform::Frame& frame) {
  dropped_ = fast_;
  if (!fast_) live_.present(frame);
}

void FastForwardPlatform::presentChange(const platform::Frame& frame,
                                        const platform::PixelRect& changed) {
  if (fast_) {
    dropped_ = true;
  } else if (dropped_) {
    present(frame);  // the change is from a frame the window never had
  } else {
    live_.presentChange(frame, changed);
  }
}

bool FastForwardPlatform::pollInput(std::vector<platform::KeyPress>& out) {
  // Still asked while fast, so that the window answers and its close button works.
  return live_.pollInput(out);
}

void FastForwardPlatform::scheduleTone(double frequency_hz, std::int64_t start_us,
                                       std::int64_t duration_us) {
  if (!fast_) live_.scheduleTone(frequency_hz, start_us - offset_us_, duration_us);
}

std::int64_t FastForwardPlatform::nowMicros() {
  return fast_ ? virtual_us_ : live_.nowMicros() + offset_us_;
}

void FastForwardPlatform::waitUntil(std::int64_t wake_us) {
  if (!fast_) return live_.waitUntil(wake_us - offset_us_);
  if (wake_us > virtual_us_) virtual_us_ = wake_us;
}

}  // namespace zod::app
