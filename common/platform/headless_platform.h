#pragma once
// No window and no sound device: a virtual clock that jumps ahead when the program waits.

#include "common/platform/platform.h"

namespace zod::platform {

class HeadlessPlatform final : public Platform {
 public:
  void present(const Frame&) override {}
  bool pollInput(std::vector<KeyPress>&) override { return true; }
  void scheduleTone(double, std::int64_t, std::int64_t) override {}
  std::int64_t nowMicros() override { return now_us_; }
  void waitUntil(std::int64_t wake_us) override {
    if (wake_us > now_us_) now_us_ = wake_us;
  }
  bool isHeadless() const override { return true; }
  bool deliversInput() const override { return false; }

 private:
  std::int64_t now_us_ = 0;
};

}  // namespace zod::platform
