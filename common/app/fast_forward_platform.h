#pragma once
// A window that can be told to run ahead: while fast, the program runs on a virtual clock as if
// headless (nothing shown, nothing sounded), so that a resumed battle is replayed at once; then
// the window's own clock goes on from where the virtual one stopped.

#include <cstdint>

#include "common/platform/platform.h"

namespace zod::app {

class FastForwardPlatform final : public platform::Platform {
 public:
  explicit FastForwardPlatform(platform::Platform& live) : live_(live) {}

  void setFast(bool fast);
  bool fast() const { return fast_; }

  void present(const platform::Frame& frame) override;
  void presentChange(const platform::Frame& frame, const platform::PixelRect& changed) override;
  bool pollInput(std::vector<platform::KeyPress>& out) override;
  void scheduleTone(double frequency_hz, std::int64_t start_us, std::int64_t duration_us) override;
  std::int64_t nowMicros() override;
  void waitUntil(std::int64_t wake_us) override;
  bool isHeadless() const override { return fast_ || live_.isHeadless(); }
  void showNotice(const std::string& text) override { live_.showNotice(text); }

 private:
  platform::Platform& live_;
  bool fast_ = false;
  bool dropped_ = false;        // a frame went unshown while fast: the window's picture is older
  std::int64_t offset_us_ = 0;  // this clock minus the window's
  std::int64_t virtual_us_ = 0;
};

}  // namespace zod::app
