// The window that runs ahead for a resumed battle: while fast nothing reaches the window but its
// input, and its clock never goes back when the window's own takes over again.
#include "common/app/fast_forward_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace zod::app {
namespace {

// A window stand-in with a clock the test moves, recording what reached it.
class FakeWindow final : public platform::Platform {
 public:
  void present(const platform::Frame&) override { ++frames; }
  void presentChange(const platform::Frame&, const platform::PixelRect&) override { ++changes; }
  bool pollInput(std::vector<platform::KeyPress>&) override {
    ++polls;
    return !closed;
  }
  void scheduleTone(double, std::int64_t start_us, std::int64_t) override {
    toneStarts.push_back(start_us);
  }
  std::int64_t nowMicros() override { return now_us; }
  void waitUntil(std::int64_t wake_us) override {
    waits.push_back(wake_us);
    if (wake_us > now_us) now_us = wake_us;
  }
  bool isHeadless() const override { return false; }

  std::int64_t now_us = 1000;
  int frames = 0;
  int changes = 0;  // frames told apart from the last by where they changed
  int polls = 0;
  bool closed = false;
  std::vector<std::int64_t> toneStarts;
  std::vector<std::int64_t> waits;
};

TEST(FastForwardPlatform, WhileFastItRunsOnAVirtualClockAndShowsAndSoundsNothing) {
  FakeWindow window;
  FastForwardPlatform platform(window);
  EXPECT_FALSE(platform.isHeadless());
  platform.setFast(true);
  EXPECT_TRUE(platform.isHeadless());
  platform.waitUntil(60'000'000);  // a minute of the battle, at once
  EXPECT_EQ(platform.nowMicros(), 60'000'000);
  EXPECT_TRUE(window.waits.empty());
  platform.present(platform::Frame{});
  platform.scheduleTone(440, platform.nowMicros(), 1000);
  EXPECT_EQ(window.frames, 0);
  EXPECT_TRUE(window.toneStarts.empty());
  // The window is still asked for input, so that it can be closed.
  std::vector<platform::KeyPress> keys;
  window.closed = true;
  EXPECT_FALSE(platform.pollInput(keys));
}

// A change is from the last frame the program presented; after frames the window never had, the
// window is given the frame whole.
TEST(FastForwardPlatform, AChangeAfterFramesLeftUnshownReachesTheWindowWhole) {
  FakeWindow window;
  FastForwardPlatform platform(window);
  const platform::Frame frame;
  const platform::PixelRect cell{8, 8, 8, 8};
  platform.presentChange(frame, cell);
  EXPECT_EQ(window.changes, 1);
  platform.setFast(true);
  platform.presentChange(frame, cell);
  platform.setFast(false);
  platform.presentChange(frame, cell);
  EXPECT_EQ(window.frames, 1) << "the change after the unshown one, whole";
  EXPECT_EQ(window.changes, 1);
  platform.presentChange(frame, cell);
  EXPECT_EQ(window.changes, 2);
}

TEST(FastForwardPlatform, TheWindowsClockGoesOnFromWhereTheVirtualOneStopped) {
  FakeWindow window;
  FastForwardPlatform platform(window);
  platform.setFast(true);
  platform.waitUntil(5'000'000);
  platform.setFast(false);
  EXPECT_EQ(platform.nowMicros(), 5'000'000);
  window.now_us += 250;
  EXPECT_EQ(platform.nowMicros(), 5'000'250);
  // Tones and waits are told to the window on its own clock.
  platform.scheduleTone(440, 5'000'300, 1000);
  platform.waitUntil(5'001'000);
  EXPECT_EQ(window.toneStarts, std::vector<std::int64_t>({1000 + 300}));
  EXPECT_EQ(window.waits, std::vector<std::int64_t>({1000 + 1000}));
  platform.present(platform::Frame{});
  EXPECT_EQ(window.frames, 1);
}

}  // namespace
}  // namespace zod::app
