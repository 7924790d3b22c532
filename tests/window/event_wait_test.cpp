// The window's sleep on its connection to the display: a byte on the descriptor it also watches
// (the quit signals' pipe) must wake it, or a signal would wait for the next look at SDL's events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/platform/sdl_event_wait.h"
#include "tests/window/x11_support.h"

namespace zod::platform {
namespace {

class EventWait : public zod::testing::BareWindowTest {
 protected:
  void SetUp() override {
    BareWindowTest::SetUp();
    if (IsSkipped()) return;
    openWindow("event wait", 64, 48);
    if (HasFatalFailure()) return;
    ASSERT_EQ(pipe2(pipe_, O_CLOEXEC | O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (const int end : pipe_) {
      if (end >= 0) close(end);
    }
    BareWindowTest::TearDown();
  }

  int pipe_[2] = {-1, -1};
};

TEST_F(EventWait, AByteOnTheWatchedDescriptorWakesTheSleep) {
  SdlEventWait wait(window_, pipe_[0]);
  ASSERT_TRUE(wait.sleepsOnTheConnection());
  // The display's own first traffic would wake the sleep too: let it pass first.
  do {
    SDL_PumpEvents();
  } while (wait.sleep(200));
  ASSERT_EQ(write(pipe_[1], "q", 1), 1);
  EXPECT_TRUE(wait.sleep(zod::testing::kPatienceMicros / 1000));
}

}  // namespace
}  // namespace zod::platform
