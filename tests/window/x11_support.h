#pragma once
// A private X server and a second X client for looking at and poking the game's window from a
// test, as a player's desktop would: screenshots, resizes, the close button and key presses.
// Xlib is loaded at run time, so that the tests need no link flags of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/platform.h"
#include "tests/support/x_server.h"

struct SDL_Window;

namespace zod::testing {

using fixtures::XServer;

// How long a window test waits for the X server or the game to catch up before it gives up on a
// check: generous, for a loaded machine; a check that holds ends the wait at once.
inline constexpr std::int64_t kPatienceMicros = 60000000;

class XClient {
 public:
  static std::unique_ptr<XClient> connect(std::string& why);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The viewable top-level window with this title, or 0.
  unsigned long findWindow(const std::string& title);
  // The window's _NET_WM_ICON: width, height, then that many 0xAARRGGBB pixels (and any further
  // sizes); empty when it has none.
  std::vector<unsigned long> icon(unsigned long window);
  // The window's contents as 0xRRGGBB pixels; false when it cannot be read.
  bool capture(unsigned long window, platform::Frame& out);
  void resize(unsigned long window, int width, int height);
  void hide(unsigned long window);
  void show(unsigned long window);
  // What a window manager sends when the close button is pressed.
  void requestClose(unsigned long window);
  // Presses the keys named (X keysym names such as "Shift_L", "a", "KP_1") together, in order,
  // and releases them in reverse; the window gets the keyboard focus first.
  bool pressChord(unsigned long window, const std::vector<std::string>& keysyms);
  bool canSendKeys() const;

  struct Api;

 private:
  XClient() = default;
  std::unique_ptr<Api> api_;
  void* display_ = nullptr;
};

// A private X server for one test, a second client on it, and SDL pointed at it with silent
// audio. client is null, and why says why, when there is no server to be had (or, with needKeys,
// no way to send keys to it): the test then skips.
struct TestDisplay {
  std::unique_ptr<XServer> server;
  std::unique_ptr<XClient> client;
  std::string why;
};
TestDisplay openTestDisplay(bool needKeys);

// A fixture whose every test has a private X server of its own (SDL pointed at it with silent
// audio) and a client on it as x_; it skips the test when there is no server to be had (or,
// with needKeys(), no way to send keys to it).
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual bool needKeys() const { return false; }

  std::unique_ptr<XServer> server_;
  std::unique_ptr<XClient> x_;
};

// A DisplayTest with a bare SDL window on its display, without the game's platform: for the
// window backend's parts tried alone.
class BareWindowTest : public DisplayTest {
 protected:
  // Starts SDL's video and opens the window; a failure fails the test.
  void openWindow(const char* title, int width, int height);
  void TearDown() override;

  SDL_Window* window_ = nullptr;
};

// Where the picture should stand in a screenshot of the window.
struct Area {
  int x, y, w, h;
};

// Empty when the screenshot shows frame scaled into area and black around it; else the first
// difference found.
std::string compareShot(const platform::Frame& shot, const platform::Frame& frame, Area area);

}  // namespace zod::testing
