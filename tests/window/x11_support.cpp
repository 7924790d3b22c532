/*
 * Lets a test watch and drive a window over its own X connection. connect loads Xlib with dlopen
 * and fills a table of function pointers, through which the XClient methods make their calls. A
 * process-wide error handler swallows errors on that connection, so a failed request shows at most
 * as a return value. Tests find a window by title, act on it and capture it, and compareShot
 * judges the captured picture. The fixtures keep an order: the server comes up before SDL's
 * environment and the client, and goes down after them.
 */
#include "tests/window/x11_support.h"

#include "tests/window/leak_support.h"

#include <sstream>

#include <SDL.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace zod::testing {

// --- the client ----------------------------------------------------------------------------

struct XClient::Api {
  void* xlib = nullptr;
  void* xtst = nullptr;
  Display* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;
  Window (*defaultRootWindow)(Display*) = nullptr;
  Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
  Status (*fetchName)(Display*, Window, char**) = nullptr;
  int (*free)(void*) = nullptr;
  Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
  XImage* (*getImage)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long,
                      int) = nullptr;
  int (*resizeWindow)(Display*, Window, unsigned int, unsigned int) = nullptr;
  int (*mapWindow)(Display*, Window) = nullptr;
  int (*unmapWindow)(Display*, Window) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  int (*setInputFocus)(Display*, Window, int, Time) = nullptr;
  KeySym (*stringToKeysym)(const char*) = nullptr;
  KeyCode (*keysymToKeycode)(Display*, KeySym) = nullptr;
  XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
  // Optional, unlike the Xlib pointers: it stays null when libXtst or its function cannot be
  // found, and canSendKeys tests exactly that.
  int (*fakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
  int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                           unsigned long*, unsigned long*, unsigned char**) = nullptr;
};

namespace {

// F is deduced from the field being filled, so the cast follows the signature declared in Api.
// Nothing checks that signature against the library, so a field's type must match the real
// function.
template <typename F>
bool bind(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// Errors on the test's own connection (a window gone between two calls) are not fatal; those of
// any other connection go on to the handler that was there before.
Display* quietDisplay = nullptr;
// Set by connect to whatever handler was installed before quietErrors.
XErrorHandler previousHandler = nullptr;
// Xlib's default handler ends the process on an error. Returning 0 instead lets the failed call
// come back to its caller, which then sees a null image or a zero status.
int quietErrors(Display* display, XErrorEvent* event) {
  if (display == quietDisplay || previousHandler == nullptr) return 0;
  return previousHandler(display, event);
}

}  // namespace

// Null with the reason in why if Xlib, one of its functions or the display is unavailable; a
// missing XTest does not fail it.
std::unique_ptr<XClient> XClient::connect(std::string& why) {
  auto api = std::make_unique<Api>();
  api->xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
  if (api->xlib == nullptr) {
    why = "libX11 is not installed";
    return nullptr;
  }
  void* x = api->xlib;
  // The chain stops at the first name not found, leaving the later pointers null, so the table is
  // usable only when ok is true.
  const bool ok =
      bind(x, "XOpenDisplay", api->openDisplay) && bind(x, "XCloseDisplay", api->closeDisplay) &&
      bind(x, "XDefaultRootWindow", api->defaultRootWindow) &&
      bind(x, "XQueryTree", api->queryTree) && bind(x, "XFetchName", api->fetchName) &&
      bind(x, "XFree", api->free) && bind(x, "XGetWindowAttributes", api->getWindowAttributes) &&
      bind(x, "XGetImage", api->getImage) && bind(x, "XResizeWindow", api->resizeWindow) &&
      bind(x, "XMapWindow", api->mapWindow) && bind(x, "XUnmapWindow", api->unmapWindow) &&
      bind(x, "XInternAtom", api->internAtom) && bind(x, "XSendEvent", api->sendEvent) &&
      bind(x, "XSync", api->sync) && bind(x, "XSetInputFocus", api->setInputFocus) &&
      bind(x, "XStringToKeysym", api->stringToKeysym) &&
      bind(x, "XKeysymToKeycode", api->keysymToKeycode) &&
      bind(x, "XSetErrorHandler", api->setErrorHandler) &&
      bind(x, "XGetWindowProperty", api->getWindowProperty);
  if (!ok) {
    why = "libX11 lacks a function";
    return nullptr;
  }
  api->xtst = dlopen("libXtst.so.6", RTLD_NOW);
  if (api->xtst != nullptr) bind(api->xtst, "XTestFakeKeyEvent", api->fakeKeyEvent);
  // A null name makes Xlib read the DISPLAY variable, so that must name the wanted server before
  // connect is called.
  Display* display = api->openDisplay(nullptr);
  if (display == nullptr) {
    why = "cannot connect to the X display";
    return nullptr;
  }
  quietDisplay = display;
  previousHandler = api->setErrorHandler(&quietErrors);
  // The constructor is private, which rules out make_unique here.
  auto client = std::unique_ptr<XClient>(new XClient);
  client->api_ = std::move(api);
  client->display_ = display;
  return client;
}

XClient::~XClient() {
  auto* display = static_cast<Display*>(display_);
  // Closing still flushes requests and may raise errors, so quietDisplay is cleared only
  // afterwards. The table outlives this body because members are destroyed after it.
  api_->closeDisplay(display);
  quietDisplay = nullptr;
}

std::vector<unsigned long> XClient::icon(unsigned long window) {
  auto* display = static_cast<Display*>(display_);
  api_->sync(display, False);
  const Atom property = api_->internAtom(display, "_NET_WM_ICON", False);
  constexpr Atom kCardinal = 6;  // XA_CARDINAL
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  // The length limit counts 32-bit units: 1L << 20 allows 1048576 items, or 4 MB of property data.
  // Zero means success here, whereas for XQueryTree and XFetchName zero means failure.
  if (api_->getWindowProperty(display, window, property, 0, 1L << 20, False, kCardinal, &type,
                              &format, &count, &left, &data) == 0 &&
      data != nullptr && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // Where long has 64 bits, each item takes 8 bytes in memory though the format says 32;
    // stepping by unsigned long keeps the items aligned with the count.
    out.assign(items, items + count);
  }
  if (data != nullptr) api_->free(data);
  return out;
}

unsigned long XClient::findWindow(const std::string& title) {
  auto* display = static_cast<Display*>(display_);
  api_->sync(display, False);
  // Top-level windows, and their children in case a window manager put a frame around them.
  std::vector<Window> candidates;
  std::vector<Window> parents = {api_->defaultRootWindow(display)};
  // The first pass collects the root's children, the second the children of those. Top-level
  // windows therefore come first in candidates and win when titles are equal.
  for (int depth = 0; depth < 2; ++depth) {
    std::vector<Window> next;
    for (Window parent : parents) {
      Window root = 0;
      Window up = 0;
      Window* children = nullptr;
      unsigned int count = 0;
      // A window may vanish between the passes; its query then fails and it is skipped without
      // ending the search.
      if (api_->queryTree(display, parent, &root, &up, &children, &count) == 0) continue;
      next.insert(next.end(), children, children + count);
      if (children != nullptr) api_->free(children);
    }
    candidates.insert(candidates.end(), next.begin(), next.end());
    parents = std::move(next);
  }
  for (Window w : candidates) {
    char* name = nullptr;
    if (api_->fetchName(display, w, &name) == 0 || name == nullptr) continue;
    const bool match = title == name;
    api_->free(name);
    XWindowAttributes attributes{};
    // A matching title is not enough: a window that is unmapped, or has an unmapped ancestor, is
    // passed over and the search goes on.
    if (match && api_->getWindowAttributes(display, w, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      return w;
    }
  }
  return 0;
}

bool XClient::capture(unsigned long window, platform::Frame& out) {
  auto* display = static_cast<Display*>(display_);
  XWindowAttributes attributes{};
  if (api_->getWindowAttributes(display, window, &attributes) == 0) return false;
  // The image is read at the size just queried. If the window shrinks or is unmapped in between,
  // the request fails and capture returns false.
  XImage* image = api_->getImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  // Each colour channel, whatever the server's layout, as 8 bits.
  auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
    // A mask of zero would keep the loop below from ending.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    // Scales the channel's own range to 0..255. With mask 0xF800, shift is 11 and max 31, so a
    // pixel of 0x8410 gives 16 * 255 / 31 = 131.
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
  };
  out.width = image->width;
  out.height = image->height;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Pixel access and the release below go through pointers stored in the image, which is what
      // Xlib's macros do, so neither needs an entry in Api.
      const unsigned long p = image->f.get_pixel(image, x, y);
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = channel(p, image->red_mask) << 16 |
                                                                channel(p, image->green_mask) << 8 |
                                                                channel(p, image->blue_mask);
    }
  }
  image->f.destroy_image(image);
  return true;
}

void XClient::resize(unsigned long window, int width, int height) {
  auto* display = static_cast<Display*>(display_);
  api_->resizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Waits until the server has processed the request, not until the window's owner has reacted to
  // it; a test must still wait for the redrawn picture.
  api_->sync(display, False);
}

void XClient::hide(unsigned long window) {
  auto* display = static_cast<Display*>(display_);
  api_->unmapWindow(display, window);
  api_->sync(display, False);
}

void XClient::show(unsigned long window) {
  auto* display = static_cast<Display*>(display_);
  api_->mapWindow(display, window);
  api_->sync(display, False);
}

// Asks the owner to close and destroys nothing itself. With an empty event mask the server
// delivers the message to the client that created the window.
void XClient::requestClose(unsigned long window) {
  auto* display = static_cast<Display*>(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = api_->internAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(api_->internAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  api_->sendEvent(display, window, False, NoEventMask, &event);
  api_->sync(display, False);
}

bool XClient::canSendKeys() const {
  return api_->fakeKeyEvent != nullptr;
}

bool XClient::pressChord(unsigned long window, const std::vector<std::string>& keysyms) {
  if (!canSendKeys()) return false;
  auto* display = static_cast<Display*>(display_);
  std::vector<unsigned int> codes;
  // All names are resolved before focus moves or a key goes down, so an unknown one returns false
  // without leaving earlier keys held. Codes stand for physical keys: "A" resolves to the same key
  // as "a", and Shift must be named separately.
  for (const std::string& name : keysyms) {
    const KeySym sym = api_->stringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : api_->keysymToKeycode(display, sym);
    if (code == 0) return false;
    codes.push_back(code);
  }
  api_->setInputFocus(display, window, RevertToParent, CurrentTime);
  // The last argument is a delay in milliseconds; CurrentTime is 0, so the keys follow one another
  // at once.
  for (unsigned int code : codes) api_->fakeKeyEvent(display, code, True, CurrentTime);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    api_->fakeKeyEvent(display, *it, False, CurrentTime);
  }
  api_->sync(display, False);
  return true;
}

// Empty when the screenshot shows frame in area and black around it; else the first fault.
std::string compareShot(const platform::Frame& shot, const platform::Frame& frame, Area area) {
  // Keeps the samples below within the screenshot, given an area with no negative origin. A larger
  // screenshot is accepted, its surplus counting as border.
  if (shot.width < area.x + area.w || shot.height < area.y + area.h) {
    return "window is " + std::to_string(shot.width) + "x" + std::to_string(shot.height);
  }
  auto at = [&](int x, int y) { return shot.pixels[static_cast<std::size_t>(y) * shot.width + x]; };
  std::ostringstream fault;
  // The middle of the block each frame pixel covers: its colour there is exact under nearest
  // sampling.
  for (int sy = 0; sy < frame.height; ++sy) {
    for (int sx = 0; sx < frame.width; ++sx) {
      // For a 320-wide frame in a 960-wide area, sx = 0 gives 0.5 * 960 / 320 = 1.5, cut to 1: the
      // middle of columns 0 to 2.
      const int wx = area.x + static_cast<int>((sx + 0.5) * area.w / frame.width);
      const int wy = area.y + static_cast<int>((sy + 0.5) * area.h / frame.height);
      const std::uint32_t want = frame.pixels[static_cast<std::size_t>(sy) * frame.width + sx];
      // All 32 bits are compared, and capture leaves the top byte zero, so frame pixels need a
      // zero top byte too.
      if (at(wx, wy) != want) {
        fault << "frame pixel (" << sx << "," << sy << ") at window (" << wx << "," << wy << ") is "
              << std::hex << at(wx, wy) << ", wanted " << want;
        return fault.str();
      }
    }
  }
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
      if (!inside && at(x, y) != 0) {
        fault << "border pixel (" << x << "," << y << ") is " << std::hex << at(x, y);
        return fault.str();
      }
    }
  }
  return {};
}

TestDisplay openTestDisplay(bool needKeys) {
  TestDisplay display;
  display.server = XServer::start(display.why);
  if (!display.server) return display;
  // SDL reads both variables when it initialises, so they must be set before SDL_Init.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  display.client = XClient::connect(display.why);
  if (display.client && needKeys && !display.client->canSendKeys()) {
    // The server stays in the result; a null client is what tells the caller to skip.
    display.client.reset();
    display.why = "no XTest";
  }
  return display;
}

void DisplayTest::SetUp() {
  std::string why;
  server_ = XServer::start(why);
  // GTEST_SKIP returns from SetUp, but TearDown still runs, so it may find either pointer null.
  if (!server_) GTEST_SKIP() << why;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  x_ = XClient::connect(why);
  if (!x_) GTEST_SKIP() << why;
  if (needKeys() && !x_->canSendKeys()) GTEST_SKIP() << "no XTest";
}

void DisplayTest::TearDown() {
  // The client goes first: closing a connection whose server has gone would trigger Xlib's I/O
  // error handling, which ends the process.
  x_.reset();
  server_.reset();
}

void BareWindowTest::openWindow(const char* title, int width, int height) {
  // A failed ASSERT returns from this method alone, so the calling test goes on unless it checks
  // for the failure.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  window_ = SDL_CreateWindow(title, 0, 0, width, height, 0);
  ASSERT_NE(window_, nullptr) << SDL_GetError();
}

void BareWindowTest::TearDown() {
  keepGraphicsDriversLoaded();
  // SDL's window and connection must be gone before the base class stops the server. window_ is
  // still null if openWindow was not called or failed early.
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
  DisplayTest::TearDown();
}

}  // namespace zod::testing
