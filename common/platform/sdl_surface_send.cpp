#include "common/platform/sdl_surface_send.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/platform/sdl_x11_window.h"

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define ZOD_SEND_THROUGH_XCB 1
#endif

namespace zod::platform {

#ifdef ZOD_SEND_THROUGH_XCB

// The few X functions this needs, taken from the X libraries SDL itself loads: the game links
// nothing of X, and runs on where there is none. The parts go out through the X library's own
// XCB connection: its put does not copy them a second time, and its flush does not read the
// connection afterwards, two reads of the socket that Xlib's makes each time.
struct SurfaceSender::X {
  void* xlib = nullptr;
  void* xlibXcb = nullptr;
  void* xcb = nullptr;
  decltype(&XCreateGC) createGc = nullptr;
  decltype(&XFreeGC) freeGc = nullptr;
  decltype(&XGContextFromGC) gcontextOf = nullptr;
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  xcb_connection_t* (*connectionOf)(Display*) = nullptr;  // XGetXCBConnection
  decltype(&xcb_put_image) putImage = nullptr;
  decltype(&xcb_flush) flush = nullptr;
  decltype(&xcb_total_read) totalRead = nullptr;
  decltype(&xcb_get_setup) setupOf = nullptr;
  decltype(&xcb_setup_pixmap_formats) pixmapFormats = nullptr;
  decltype(&xcb_setup_pixmap_formats_length) pixmapFormatCount = nullptr;
  SDL_Window* sdlWindow = nullptr;
  bool triedLoading = false;
  bool loaded = false;
  Display* display = nullptr;
  xcb_connection_t* connection = nullptr;
  Window window = 0;  // the one the checks below were made for
  GC gc = nullptr;
  std::vector<std::uint32_t> rows;  // a part's rows, one after another, as the request takes them

  ~X() {
    if (gc != nullptr) freeGc(display, gc);
    for (void* library : {xcb, xlibXcb, xlib}) {
      if (library != nullptr) SDL_UnloadObject(library);
    }
  }

  template <typename F>
  static bool load(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
  }

  // Loaded with the first window found on X, so that nothing is loaded where there is none.
  bool librariesLoaded() {
    if (!triedLoading) {
      triedLoading = true;
      loaded = loadAll();
    }
    return loaded;
  }

  bool loadAll() {
    xlib = SDL_LoadObject("libX11.so.6");
    xlibXcb = SDL_LoadObject("libX11-xcb.so.1");
    xcb = SDL_LoadObject("libxcb.so.1");
    return xlib != nullptr && xlibXcb != nullptr && xcb != nullptr &&
           load(xlib, createGc, "XCreateGC") && load(xlib, freeGc, "XFreeGC") &&
           load(xlib, gcontextOf, "XGContextFromGC") &&
           load(xlib, getWindowAttributes, "XGetWindowAttributes") &&
           load(xlibXcb, connectionOf, "XGetXCBConnection") &&
           load(xcb, putImage, "xcb_put_image") && load(xcb, flush, "xcb_flush") &&
           load(xcb, totalRead, "xcb_total_read") && load(xcb, setupOf, "xcb_get_setup") &&
           load(xcb, pixmapFormats, "xcb_setup_pixmap_formats") &&
           load(xcb, pixmapFormatCount, "xcb_setup_pixmap_formats_length");
  }

  // Whether the display takes 24-bit pixels as 32-bit words in this machine's byte order: the
  // surface's own words, sent as they are.
  bool takesOurWords() const {
    const xcb_setup_t* setup = setupOf(connection);
    if (setup == nullptr) return false;
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    if (setup->image_byte_order !=
        (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST)) {
      return false;
    }
    const xcb_format_t* formats = pixmapFormats(setup);
    for (int i = 0; i < pixmapFormatCount(setup); ++i) {
      if (formats[i].depth == 24) return formats[i].bits_per_pixel == 32;
    }
    return false;
  }

  // The X window SDL draws into now, when its pixels are the surface's own layout (0x00RRGGBB in
  // 32 bits), so that they go to it as they are. SDL makes a new X window for some changes of
  // renderer: the checks are made again for each.
  bool windowFit() {
    const std::optional<X11Window> now = x11WindowOf(sdlWindow);
    if (!now || !librariesLoaded()) return false;
    if (now->display == display && now->window == window) return gc != nullptr;
    if (gc != nullptr) freeGc(display, gc);
    gc = nullptr;
    display = now->display;
    window = now->window;
    connection = connectionOf(display);
    XWindowAttributes attributes{};
    if (connection == nullptr || !takesOurWords() ||
        getWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr ||
        attributes.depth != 24 || attributes.visual->red_mask != 0xFF0000 ||
        attributes.visual->green_mask != 0x00FF00 || attributes.visual->blue_mask != 0x0000FF) {
      return false;
    }
    gc = createGc(display, window, 0, nullptr);
    return gc != nullptr;
  }

  void put(const SDL_Surface& surface, const SDL_Rect& r) {
    rows.resize(static_cast<std::size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const Uint8*>(surface.pixels) + (r.y + y) * surface.pitch) +
                        r.x;
      std::copy(row, row + r.w, rows.begin() + static_cast<std::ptrdiff_t>(y) * r.w);
    }
    putImage(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window),
             static_cast<xcb_gcontext_t>(gcontextOf(gc)), static_cast<std::uint16_t>(r.w),
             static_cast<std::uint16_t>(r.h), static_cast<std::int16_t>(r.x),
             static_cast<std::int16_t>(r.y), 0, 24,
             static_cast<std::uint32_t>(rows.size() * sizeof(std::uint32_t)),
             reinterpret_cast<const std::uint8_t*>(rows.data()));
  }
};

SurfaceSender::SurfaceSender(SDL_Window* window) {
  // The window is looked at with the first change sent, not before the first picture.
  if (window == nullptr) return;
  x_ = std::make_unique<X>();
  x_->sdlWindow = window;
}

SurfaceSender::~SurfaceSender() = default;

SurfaceSender::Sent SurfaceSender::send(const SDL_Surface& surface, const SDL_Rect* rects,
                                        int count) {
  if (!x_ || surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGB888 ||
      surface.w > 0x7fff || surface.h > 0x7fff) {
    return Sent::Refused;
  }
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > surface.w ||
        r.y + r.h > surface.h) {
      return Sent::Refused;  // never more than the surface holds
    }
  }
  // Counted from before the checks, which may ask the display (and so read what else came).
  xcb_connection_t* const connection = x_->connection;
  const std::uint64_t readBefore = connection != nullptr ? x_->totalRead(connection) : 0;
  if (!x_->windowFit()) return Sent::Refused;
  for (int i = 0; i < count; ++i) x_->put(surface, rects[i]);
  // XCB reads the connection while it waits to write, whenever there is something to read.
  const bool flushed = x_->flush(x_->connection) > 0;
  const bool read = x_->connection != connection || x_->totalRead(x_->connection) != readBefore;
  return flushed && !read ? Sent::SentOnly : Sent::SentAndRead;
}

#else

struct SurfaceSender::X {};

SurfaceSender::SurfaceSender(SDL_Window* window) {
  (void)window;
}

SurfaceSender::~SurfaceSender() = default;

SurfaceSender::Sent SurfaceSender::send(const SDL_Surface& surface, const SDL_Rect* rects,
                                        int count) {
  (void)surface;
  (void)rects;
  (void)count;
  return Sent::Refused;
}

#endif

}  // namespace zod::platform
