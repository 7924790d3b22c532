// Parts of the window's surface sent to the X display without SDL's update, which waits for the
// display's answer each time: the window must show them as SDL's update would, and what cannot
// be sent must be left to SDL; and a send that read the display's connection must say so, or
// the window would sleep through what it read.
#include <gtest/gtest.h>

#include <SDL.h>
#include <poll.h>

#include "common/platform/sdl_surface_send.h"
#include "tests/window/x11_support.h"

// Last: the X headers it brings define names of their own.
#include <SDL_syswm.h>

namespace zod::platform {
namespace {

constexpr char kTitle[] = "surface sending";

class SurfaceSend : public zod::testing::BareWindowTest {
 protected:
  void SetUp() override {
    BareWindowTest::SetUp();
    if (IsSkipped()) return;
    openWindow(kTitle, kWidth, kHeight);
    if (HasFatalFailure()) return;
    surface_ = SDL_GetWindowSurface(window_);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    if (surface_->format->format != SDL_PIXELFORMAT_RGB888) GTEST_SKIP() << "not 0x00RRGGBB";
    SDL_FillRect(surface_, nullptr, 0);
    ASSERT_EQ(SDL_UpdateWindowSurface(window_), 0);
  }

  static std::uint32_t colourAt(int x, int y) {
    return static_cast<std::uint32_t>((x * 37 + y * 101) & 0xffffff) | 0x010101;
  }

  void paint(const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) +
                                                   y * surface_->pitch);
      for (int x = r.x; x < r.x + r.w; ++x) row[x] = colourAt(x, y);
    }
  }

  // Waits for the window to show the painted rects over black; the first difference otherwise.
  std::string waitForWindow(const std::vector<SDL_Rect>& painted) {
    std::string fault = "no window";
    const Uint64 giveUp = SDL_GetTicks64() + zod::testing::kPatienceMicros / 1000;
    while (SDL_GetTicks64() < giveUp) {
      SDL_PumpEvents();
      const unsigned long window = x_->findWindow(kTitle);
      Frame shot;
      if (window != 0 && x_->capture(window, shot)) {
        fault = difference(shot, painted);
        if (fault.empty()) return fault;
      }
      SDL_Delay(20);
    }
    return fault;
  }

  static std::string difference(const Frame& shot, const std::vector<SDL_Rect>& painted) {
    if (shot.width != kWidth || shot.height != kHeight) return "the window is not its size";
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const SDL_Point p{x, y};
        bool inside = false;
        for (const SDL_Rect& r : painted) inside = inside || SDL_PointInRect(&p, &r);
        const std::uint32_t want = inside ? colourAt(x, y) : 0;
        const std::uint32_t got = shot.pixels[static_cast<std::size_t>(y) * kWidth + x] & 0xffffff;
        if (got != want) {
          return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                 std::to_string(got) + ", not " + std::to_string(want);
        }
      }
    }
    return "";
  }

  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  SDL_Surface* surface_ = nullptr;
};

TEST_F(SurfaceSend, PartsSentShowInTheWindowAndNothingElseChanges) {
  SurfaceSender sender(window_);
  const std::vector<SDL_Rect> parts{{0, 0, 1, 1}, {30, 40, 24, 9}, {kWidth - 7, kHeight - 5, 7, 5}};
  for (const SDL_Rect& r : parts) paint(r);
  ASSERT_NE(sender.send(*surface_, parts.data(), static_cast<int>(parts.size())),
            SurfaceSender::Sent::Refused);
  EXPECT_EQ(waitForWindow(parts), "");
}

TEST_F(SurfaceSend, APartBeyondTheSurfaceSendsNothing) {
  SurfaceSender sender(window_);
  const std::vector<SDL_Rect> parts{{10, 10, 8, 8}, {kWidth - 4, 0, 8, 8}};
  paint(parts[0]);
  EXPECT_EQ(sender.send(*surface_, parts.data(), static_cast<int>(parts.size())),
            SurfaceSender::Sent::Refused);
  // A part put but not sent would go out with the next send: one black pixel.
  const SDL_Rect blackPixel{0, kHeight - 1, 1, 1};
  ASSERT_NE(sender.send(*surface_, &blackPixel, 1), SurfaceSender::Sent::Refused);
  EXPECT_EQ(waitForWindow({}), "");
}

// Where an event for the window is when a part is sent: a send that reads the connection (as
// XCB does while it waits to write) must say so, for the event then waits where a sleep on the
// connection no longer sees it; and the event must still reach SDL.
enum class EventAt { Nowhere, ReadNotTaken, UnreadOnTheConnection };

TEST_F(SurfaceSend, SaysWhenItReadTheConnection) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(window_, &info), SDL_TRUE) << SDL_GetError();
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  const int connection = ConnectionNumber(info.info.x11.display);
  const unsigned long window = info.info.x11.window;
  struct Case {
    EventAt event;
    SurfaceSender::Sent expected;
  };
  const Case cases[] = {
      {EventAt::Nowhere, SurfaceSender::Sent::SentOnly},
      {EventAt::UnreadOnTheConnection, SurfaceSender::Sent::SentAndRead},
      {EventAt::ReadNotTaken, SurfaceSender::Sent::SentOnly},
      {EventAt::Nowhere, SurfaceSender::Sent::SentOnly},
  };
  SurfaceSender sender(window_);
  const SDL_Rect part{8, 8, 4, 4};
  paint(part);
  // The first send looks at the window, asking the display.
  ASSERT_NE(sender.send(*surface_, &part, 1), SurfaceSender::Sent::Refused);
  for (const Case& c : cases) {
    // The window's update waits for the display's answer, which comes after every event its
    // requests made; taking SDL's events then leaves none anywhere.
    ASSERT_EQ(SDL_UpdateWindowSurface(window_), 0);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (c.event != EventAt::Nowhere) {
      // The close button pressed, as a window manager tells it.
      x_->requestClose(window);
      pollfd readable{connection, POLLIN, 0};
      ASSERT_EQ(poll(&readable, 1, static_cast<int>(zod::testing::kPatienceMicros / 1000)), 1);
      if (c.event == EventAt::ReadNotTaken) {
        ASSERT_EQ(SDL_UpdateWindowSurface(window_), 0);
      }
    }
    paint(part);
    EXPECT_EQ(sender.send(*surface_, &part, 1), c.expected) << static_cast<int>(c.event);
    if (c.event != EventAt::Nowhere) {
      SDL_Event event;
      bool closeSeen = false;
      while (SDL_PollEvent(&event) != 0) {
        closeSeen = closeSeen ||
                    (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
      }
      EXPECT_TRUE(closeSeen) << static_cast<int>(c.event);
    }
  }
}

}  // namespace
}  // namespace zod::platform
